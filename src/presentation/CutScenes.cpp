/*
 * Runs the timed sequences around a match, mostly as routines that hide or show objects, wait, and
 * then set the next state. The opening cut scene is a chain in which each routine starts the next,
 * and the last one hands over to the countdown and the level timer. The components that hide the
 * controls at level start share one helper and wait in scaled time, while the opening and the
 * victory dance wait in real time. The game manager is looked up at each use, and steps that need
 * it are skipped when there is none.
 */
#include "presentation/CutScenes.h"

#include "match/GameManager.h"
#include "match/Timer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenAnimation.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/ProfileStore.h"
#include "presentation/UIManager.h"
#include "progression/ProfileKeys.h"
#include "services/AdsManager.h"

namespace ft {
namespace {

void ShowAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const auto& o : list)
        if (o) o->SetActive(on);
}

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

// --- opening cut scene ---------------------------------------------------------------------------

void NewCutSceneAnimation::Start() {
    // The level clock must not run down behind the shots; EndAll switches it on again.
    if (timer) timer->SetEnabled(false);
    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
    ShowAll(ambienceSound, false);
    StartRoutine(CutScene2(), "CutScene2");
}

// A missing duration counts as zero, so the chain still moves on. Nothing here shows shot 0, so it
// has to be active in the scene already. Shot(0) waits CutSceneDuration[0], hides picture 0 and
// shows picture 1; Shot(2) hides picture 2 and, because of the `from < 2` test, shows nothing even
// if the list is longer.
Routine NewCutSceneAnimation::Shot(int from) {
    const float* seconds = TryAt(CutSceneDuration, from, log(), "CutSceneDuration");
    co_await WaitRealtime(seconds ? *seconds : 0.0f);
    if (Ref<GameObject>* shot = TryAt(allCutScenes, from, log(), "allCutScenes")) Hide(*shot);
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
    // UIManager sets this flag to 1 when it enters or restarts level 14 of map 0; clearing it here
    // marks the opening as done.
    profile().SetInt(keys::ApoStart, 0);
    gameObject().SetActive(false);
}

// --- the controller's temporary cut scene ---------------------------------------------------------

void onTemplateEnter::DisableTemplate() {
    // The manager is tested in two places because the steps between them must run without one as
    // well.
    GameManager* gm = Gm();
    if (gm) Hide(gm->tempCutScene);
    if (Count) Destroy(Count.get());
    if (Fade) Destroy(Fade.get());
    ShowAll(ThingsToActive, true);
    if (gm) {
        Show(gm->pauseButton);
        // Both sides spawn again now the scene is over.
        if (gm->nPCSpawnerEnemy) gm->nPCSpawnerEnemy->pauseSpawning = false;
        if (gm->nPCSpawnerFriend) gm->nPCSpawnerFriend->pauseSpawning = false;
    }
    if (CutScene) CutScene->Stop();
    Show(InGameAudio);
}

// --- controls hidden at level start (scaled waits: a pause holds them) ---------------------------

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

void disablecanvas::Start() {
    ShowControls(false);
    StartRoutine(ShowAgain(), "disablecanvas");
}

Routine disablecanvas::ShowAgain() {
    co_await Wait(5.6f);
    ShowControls(true);
}

void disablecontrols::Start() {
    const int level = profile().GetInt(keys::SelectedLevelID);
    // Only even level numbers hide the controls: level 4 goes on, level 5 returns here with
    // everything left as it was.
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
    // The setting is read after the wait, so its value at that moment decides whether auto-fire
    // comes back.
    if (profile().GetInt(keys::MeelePower) == 0) Show(AutoFire);
    Show(AmmoBox);
}

// --- victory dance --------------------------------------------------------------------------------

void victoryDance::OnEnable() {
    ShowAll(toDisable, false);
    StartRoutine(DanceSoldier(), "DanceSoldier");
}

Routine victoryDance::DanceSoldier() {
    // With no soldiers there is no valid pick; TryAt then gives null, and the wait and the band
    // still follow.
    const int pick = random().Range(0, static_cast<int>(soldier.size()));
    if (Ref<GameObject>* dancer = TryAt(soldier, pick, log(), "soldier")) Show(*dancer);
    co_await WaitRealtime(danceTime);
    // Hiding the whole list saves remembering which dancer was picked.
    ShowAll(soldier, false);
    if (auto* music = GetComponent<AudioSource>()) music->Stop();
    // The band's code and state are UIManager's, but the routine is started on this component.
    if (UIManager::instance) StartRoutine(UIManager::instance->ShowVicBand(), "ShowVicBand");
}

// --- opening fade ---------------------------------------------------------------------------------

void Fade::OnEnable() { StartRoutine(FadeInFadeOut(), "FadeInFadeOut"); }

// `t` counts only the time after the settling period, so the fade keeps its full length however
// long that took. With a fadeLength of 1, a `t` of 0.25 gives an alpha of 0.75. The clamp matters
// on the last step, where `t` can pass fadeLength and the alpha would turn negative. A fadeLength
// of zero or less skips the loop and hides the image's root at once.
Routine Fade::FadeInFadeOut() {
    float t = 0.0f;
    while (t < fadeLength) {
        // The first moments of a level keep the scene's own alpha: the load is still settling.
        if (time().timeSinceLevelLoad > 0.8 && fadeImage) {
            t += time().deltaTime;
            fadeImage->color.a = Mathf::Clamp01(1.0f - t / fadeLength);
        }
        co_await NextFrame();
    }
    if (fadeImage) fadeImage->gameObject().root()->SetActive(false);
}

// --- small animation helpers ----------------------------------------------------------------------

void FlashEffectScript::OnEnable() {
    if (auto* tween = GetComponent<TweenAnimation>()) tween->SetEnabled(true);
}

void CounterOn::StartCounter() { Show(Mycounter); }
void CounterOn::FadeOff() { gameObject().SetActive(false); }

void IgnoreTmeScale::Awake() { ps = GetComponent<ParticleSystem>(); }
// Without this starting value the first Update would simulate all the real time that passed before
// this component started.
void IgnoreTmeScale::Start() { lastTime = static_cast<float>(time().realtimeSinceStartup); }
void IgnoreTmeScale::Update() {
    const float now = static_cast<float>(time().realtimeSinceStartup);
    // Steps the effect by real time, whatever the time scale: from 10.00 to 10.02 seconds it
    // advances 0.02.
    if (ps) ps->Simulate(now - lastTime, true, false);
    lastTime = now;
}

void LabAnim::Start() {
    anim = GetComponent<Animator>();
    // Nothing here turns the animator off first, so the six-second delay shows only if it starts
    // disabled.
    Invoke("AnimActive", 6.0f, [this] { AnimActive(); });
}
void LabAnim::AnimActive() {
    if (anim) anim->SetEnabled(true);
}

}  // namespace ft
