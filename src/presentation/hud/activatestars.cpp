#include "presentation/hud/activatestars.h"

namespace ft {

void activatestars::Start() { StartRoutine(PlayLater(), "PlayLater"); }

Routine activatestars::PlayLater() {
    // Real time: the stars come up on end screens, where play may be frozen.
    co_await WaitRealtime(2.0f);
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(CTWin);
}

}  // namespace ft
