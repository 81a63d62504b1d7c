/*
 * Runs the shots as a chain of routines: Start silences the ambience, timer and banner, then each
 * routine awaits its shot and starts the next. EndAll undoes what Start did, shows the solo mode
 * and countdown, and deactivates this object. Start shows no shot, so the first must already be
 * visible in the scene.
 */
#include "presentation/cutscenes/NewCutSceneAnimation.h"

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

void NewCutSceneAnimation::Start() {
    if (timer) timer->SetEnabled(false);
    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
    ShowAll(ambienceSound, false);
    StartRoutine(CutScene2(), "CutScene2");
}

Routine NewCutSceneAnimation::Shot(int from) {
    const float* seconds = TryAt(CutSceneDuration, from, log(), "CutSceneDuration");
    // A shot with no duration entry is cut at once.
    co_await WaitRealtime(seconds ? *seconds : 0.0f);
    if (Ref<GameObject>* shot = TryAt(allCutScenes, from, log(), "allCutScenes")) Hide(*shot);
    // The last shot has no successor: Shot(0) shows entry 1, Shot(1) shows entry 2, and Shot(2)
    // only hides its own, even if the list is longer.
    if (Ref<GameObject>* next = TryAtQuiet(allCutScenes, from + 1); next && from < 2) Show(*next);
}

Routine NewCutSceneAnimation::CutScene2() {
    co_await Shot(0);
    StartRoutine(CutScene3(), "CutScene3");
}

Routine NewCutSceneAnimation::CutScene3() {
    co_await Shot(1);
    StartRoutine(EndAll(), "EndAll");
}

Routine NewCutSceneAnimation::EndAll() {
    co_await Shot(2);
    ShowAll(ambienceSound, true);
    if (GameManager* gm = Gm()) {
        Show(gm->soloMode);
        Show(gm->countdown);
    }
    if (AdsManager::Instance) AdsManager::Instance->ShowBanner();
    if (timer) timer->SetEnabled(true);
    profile().SetInt(keys::ApoStart, 0);
    gameObject().SetActive(false);
}

}  // namespace ft
