/*
 * Switches the assigned object off on enable; nothing here restores it.
 */
#include "match/voice/TurnOffVoiceOvers.h"

namespace ft {

void TurnOffVoiceOvers::OnEnable() {
    if (Vo) Vo->SetActive(false);
}

}  // namespace ft
