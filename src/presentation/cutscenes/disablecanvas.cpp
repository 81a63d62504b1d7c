/*
 * Start hides the on-screen controls and pause button, then starts a routine that shows them again
 * after 5.6 s. Both halves use the shared ShowControls helper, which does nothing when there is no
 * match controller.
 */
#include "presentation/cutscenes/disablecanvas.h"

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

void disablecanvas::Start() {
    ShowControls(false);
    StartRoutine(ShowAgain(), "disablecanvas");
}

Routine disablecanvas::ShowAgain() {
    co_await Wait(5.6f);
    ShowControls(true);
}

}  // namespace ft
