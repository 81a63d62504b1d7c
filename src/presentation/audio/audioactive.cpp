/*
 * Starts a routine that waits 20 s, then shows the sound object.
 */
#include "presentation/audio/audioactive.h"

namespace ft {

void audioactive::Start() { StartRoutine(ActivateLater(), "ActivateLater"); }

Routine audioactive::ActivateLater() {
    co_await Wait(20.0f);
    Show(soundObject);
}

}  // namespace ft
