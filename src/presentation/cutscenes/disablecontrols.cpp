/*
 * On levels that qualify, Start hides the controls, crosshair, ammunition box and auto-fire
 * object, and a routine brings them back after 12 s. The profile decides both whether this happens
 * and whether auto-fire returns.
 */
#include "presentation/cutscenes/disablecontrols.h"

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

void disablecontrols::Start() {
    const int level = profile().GetInt(keys::SelectedLevelID);
    // Only even level IDs go on: 4 hides the controls, 5 leaves them alone.
    if (level % 2 != 0) return;
    if (profile().GetInt(keys::CurrentMap) == 0 && level == 14) return;  // that level has its own opening
    for (const auto* o : {&CrossHair, &AutoFire, &AmmoBox}) Hide(*o);
    ShowControls(false);
    StartRoutine(ShowAgain(), "disablecontrols");
}

Routine disablecontrols::ShowAgain() {
    co_await Wait(12.0f);
    ShowControls(true);
    Show(CrossHair);
    // Auto-fire stays hidden when the stored MeelePower is not 0.
    if (profile().GetInt(keys::MeelePower) == 0) Show(AutoFire);
    Show(AmmoBox);
}

}  // namespace ft
