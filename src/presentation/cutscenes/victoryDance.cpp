/*
 * When enabled, hides the objects listed in toDisable and starts a routine that shows one random
 * soldier, waits, clears up and hands over to the UI manager's victory band.
 */
#include "presentation/cutscenes/victoryDance.h"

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

void victoryDance::OnEnable() {
    ShowAll(toDisable, false);
    StartRoutine(DanceSoldier(), "DanceSoldier");
}

Routine victoryDance::DanceSoldier() {
    const int pick = random().Range(0, static_cast<int>(soldier.size()));
    if (Ref<GameObject>* dancer = TryAt(soldier, pick, log(), "soldier")) Show(*dancer);
    // Real time, so a changed time scale doesn't stretch the dance. The wait runs even if no
    // dancer was found.
    co_await WaitRealtime(danceTime);
    // Hides the whole list, so the pick need not be remembered.
    ShowAll(soldier, false);
    if (auto* music = GetComponent<AudioSource>()) music->Stop();
    if (UIManager::instance) StartRoutine(UIManager::instance->ShowVicBand(), "ShowVicBand");
}

}  // namespace ft
