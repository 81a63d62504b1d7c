#include "presentation/cutscenes/cutsceneoff.h"

#include "match/GameManager.h"
#include "match/timing/Timer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenAnimation.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

namespace {

GameManager* Gm() { return GameManager::instance.get(); }

// The on-screen controls and the pause button go and come back together.
void ShowControls(bool on) {
    GameManager* gm = Gm();
    if (!gm) return;
    if (on) {
        Show(gm->controlsCanvas);
        Show(gm->pauseButton);
    } else {
        Hide(gm->pauseButton);
        Hide(gm->controlsCanvas);
    }
}

}  // namespace

void cutsceneoff::Start() {
    for (const auto* o : {&CrossHair, &Objective, &AmmoBox, &AutoFire}) Hide(*o);
    ShowControls(false);
    StartRoutine(ShowAgain(), "cutsceneoff");
}

Routine cutsceneoff::ShowAgain() {
    co_await Wait(28.0f);
    ShowControls(true);
    for (const auto* o : {&CrossHair, &AmmoBox, &AutoFire, &Objective}) Show(*o);
}

}  // namespace ft
