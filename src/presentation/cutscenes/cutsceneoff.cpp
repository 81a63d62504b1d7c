/*
 * Start hides the four HUD objects and the shared controls, then starts a routine that shows them
 * all again after 28 s. Without a match controller the shared controls are skipped, but the four
 * objects still go and return.
 */
#include "presentation/cutscenes/cutsceneoff.h"

#include "match/timing/Timer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenAnimation.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/ProfileStore.h"
#include "presentation/cutscenes/CutSceneHelpers.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

using namespace cutscene;

void cutsceneoff::Start() {
    for (const auto* o : {&CrossHair, &Objective, &AmmoBox, &AutoFire}) Hide(*o);
    ShowControls(false);
    StartRoutine(ShowAgain(), "cutsceneoff");
}

Routine cutsceneoff::ShowAgain() {
    co_await Wait(28.0f);
    ShowControls(true);
    // Must list the same objects as Start, or one would stay hidden.
    for (const auto* o : {&CrossHair, &AmmoBox, &AutoFire, &Objective}) Show(*o);
}

}  // namespace ft
