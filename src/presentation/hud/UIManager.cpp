#include "presentation/hud/UIManager.h"

#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "match/timing/Timer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Device.h"
#include "platform/engine/World.h"
#include "platform/framework/PlayerBody.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/profile/RankLevel.h"
#include "progression/rewards/MissionCompleteHandlerScript.h"
#include "services/ads/AdsManager.h"

namespace ft {

namespace {
void HideBannerAd() {
    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}
void AddCoins(ProfileStore& p, int amount) { p.AddInt(keys::Coins, amount); }
void SetCrosshair(GameManager* gm, bool on) {
    if (!gm || !gm->activePlayer) return;
    if (auto* body = gm->activePlayer->GetComponent<PlayerBody>()) body->crosshairEnabled = on;
}
}  // namespace

void UIManager::Awake() {
    time().timeScale = 1.0f;  // a scene entered from a paused one plays normally
    instance = this;
    Log(std::string("isSurvuval") + (isSurvival ? "True" : "False"));
}

// --- pause menu --------------------------------------------------------------------------------

void UIManager::Pause() {
    GameManager* gm = GameManager::instance.get();
    if (SoloModeHandlerScript::instance) HideBannerAd();
    Show(PauseDialouge);
    StopAllAudios();
    if (gm && gm->isTDM) {
        SetText(gm->enemyPointsPausePanel, gm->enemyPoints);
        SetText(gm->myPointsPausePanel, gm->playerPoints);
        profile().SetInt(keys::tdmPause, 1);
    }
    time().timeScale = 0.0f;
    SetCrosshair(gm, false);
    if (world().device().isPhone() && AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
}

void UIManager::Resume() {
    GameManager* gm = GameManager::instance.get();
    if (SoloModeHandlerScript::instance && AdsManager::Instance) AdsManager::Instance->ShowBanner();
    if (gm && gm->isTDM) profile().SetInt(keys::tdmPause, 0);
    SetCrosshair(gm, true);
    Hide(PauseDialouge);
    time().timeScale = 1.0f;
    ResumeAllAudios();
}

void UIManager::StopAllAudios() {
    for (auto& s : stopAudios)
        if (s) s->mute = true;
}

void UIManager::ResumeAllAudios() {
    for (auto& s : stopAudios)
        if (s) s->mute = false;
}

void UIManager::DisableAllControls() {
    for (auto& c : Controls) Hide(c);
}

// --- end of the match --------------------------------------------------------------------------

Routine UIManager::GameOverUI(bool result, float delayTime) {
    // The decision is taken now, not after the delay: a win reported after the timer ran out (or
    // a time-up after the win) must not overtake the first report with its shorter wait.
    const bool decides = !matchDecided;
    matchDecided = true;
    if (decides)
        if (GameManager* g = GameManager::instance.get())
            if (auto* timer = g->GetComponent<Timer>()) timer->stop = true;  // the clock shows when it was decided

    // Stage 1: runs for every end report.
    HideBannerAd();
    GameManager* gm = GameManager::instance.get();
    if (isSurvival && gm) gm->PaySurvivalBonus();
    if (gm) {
        gm->ShowRank();
        gm->AddKillCoins();
    }
    if (decides && result) SaveWin();
    co_await Wait(delayTime);

    // Stage 2: the end screens come up once per scene, for the report that decided.
    if (!decides || !gameOverOnce) co_return;
    gameOverOnce = false;
    gm = GameManager::instance.get();  // re-read: the wait may have outlived it
    AnalyticsClient& analytics = world().analytics();
    const std::string n = std::to_string(profile().GetInt(keys::CurrentLevel) + 1);
    if (result) {
        if (victoryDance)
            Show(victoryDance);  // the dance starts the band when it ends
        else
            StartRoutine(ShowVicBand(), "ShowVicBand");
        Log("WinDialogue");
        if (gm) {
            if (gm->isFort) analytics.ProgressionEvent(ProgressionStatus::Complete, "War ZoneLevel" + n + "Complete");
            if (gm->isArabianCity)
                analytics.ProgressionEvent(ProgressionStatus::Complete, "Arabian CityLevel" + n + "Complete");
            if (gm->isChinaTown) analytics.ProgressionEvent(ProgressionStatus::Complete, "China TownLevel" + n + "Complete");
            if (gm->isSurvival) analytics.ProgressionEvent(ProgressionStatus::Complete, "SurvivalLevel" + n + "Complete");
            if (gm->FreeMode) analytics.ProgressionEvent(ProgressionStatus::Complete, "Free Mode Complete");
        }
    } else {
        if (gm) {
            if (gm->isFort) analytics.ProgressionEvent(ProgressionStatus::Fail, "War ZoneLevel" + n + "Fail");
            if (gm->isArabianCity) analytics.ProgressionEvent(ProgressionStatus::Fail, "Arabian CityLevel" + n + "Fail");
            if (gm->isChinaTown) analytics.ProgressionEvent(ProgressionStatus::Fail, "China TownLevel" + n + "Fail");
            // Survival and free mode have no failure: the run simply ends.
            if (gm->isSurvival) analytics.ProgressionEvent(ProgressionStatus::Complete, "SurvivalLevel" + n + "Complete");
            if (gm->FreeMode) analytics.ProgressionEvent(ProgressionStatus::Complete, "Free Mode Complete");
            if (gm->myAudio && loseAud) gm->myAudio->PlayOneShot(loseAud);
            SetText(gm->rewardTextLevelLose, gm->reward);
        }
        if (SoloModeHandlerScript::instance) HideBannerAd();
        if (isSurvival) {
            Show(PlayerDiedScene);
        } else {
            Show(LoseDialouge);
            time().timeScale = 0.0f;
        }
    }
    StopAllAudios();
    if (isSurvival) time().timeScale = 0.0f;
}

void UIManager::OnVic() { StartRoutine(ShowVicBand(), "ShowVicBand"); }

void UIManager::SaveWin() {
    if (winSaved_) return;
    winSaved_ = true;
    GameManager* gm = GameManager::instance.get();
    SoloModeHandlerScript* spawner = SoloModeHandlerScript::instance.get();
    if (gm && gm->isLevelBased && !isSurvival) {
        SoloModeHandlerScript* level = world().FindObjectOfType<SoloModeHandlerScript>();
        if (!level) level = spawner;
        if (level) {
            // A level won before pays its kills again, not its bonus: replaying a short early
            // level would otherwise out-earn every harder fight in the game.
            std::string unlockKey;
            int cap = 0;
            const bool wonBefore = MissionCompleteHandlerScript::UnlockKeyOf(gm->mapNo, unlockKey, cap) &&
                                   level->selectedLevelCount < profile().GetInt(unlockKey);
            levelBonus_ = wonBefore ? 0 : economy::LevelBonus(level->selectedLevelCount);
            profile().SetInt(keys::AdditionalCoins, levelBonus_);
            AddCoins(profile(), levelBonus_);
        } else {
            LogWarning("UIManager: no level spawner in the scene; no level bonus paid");
        }
    }
    if (profile().GetInt(keys::CurrentLevel) != 39) UnlockLevel();  // 39: the map's last level
    // The map's playable-level unlock of the mission-complete tally, behind the tally's own gate.
    if (WinDialouge) {
        auto* gate = WinDialouge->GetComponent<RankLevel>();
        auto* tally = WinDialouge->GetComponent<MissionCompleteHandlerScript>();
        if (tally && (!gate || gate->Passes())) tally->SaveUnlock();
    }
}

Routine UIManager::ShowVicBand() {
    SaveWin();  // already done when the win was decided; a band started on its own saves here
    Show(VictoryBand);
    co_await WaitRealtime(4.0f);
    Hide(VictoryBand);

    // A reward level shows its reward screen(s) in place of the win screen.
    SoloModeHandlerScript* spawner = SoloModeHandlerScript::instance.get();
    if (spawner) {
        for (int level : LevelToGetReward)
            if (level == spawner->selectedLevelCount) {
                Show(rewardedScreen);
                isReward = true;
                break;
            }
    }
    bool weaponReward = false;
    if (spawner) {
        for (int level : LevelToGetWeaponReward)
            if (level == spawner->selectedLevelCount) {
                Show(rewardedScreenWeapon);
                isReward = true;
                weaponReward = true;
                break;
            }
    }
    if (!weaponReward && !isReward) Show(WinDialouge);

    GameManager* gm = GameManager::instance.get();
    if (gm) SetText(headhsotsText, gm->headshotLvlBased);

    // The bonus was paid when the win was decided; the screen shows it now.
    if (gm && levelBonus_ >= 0) SetText(gm->rewardTextLevel, levelBonus_);
    if (profile().GetInt(keys::CurrentLevel) == 39) Hide(Next);  // the map's last level
}

void UIManager::UnlockLevel() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    ProfileStore& p = profile();
    const std::string key = keys::UnlockedLevels(gm->mapNo);
    const int current = p.GetInt(keys::CurrentLevel);
    if (current != p.GetInt(key)) return;  // a replay of an older level
    p.AddInt(key, 1);
    // "CurrentLevel" stays the level being played until the next one is chosen: the scene's
    // analytics and checks still name this level, and the next-level button moves it once.
}

// --- leaving the scene -------------------------------------------------------------------------

Routine UIManager::Loading(std::string sceneName) {
    HideBannerAd();
    Show(LoadingDialouge);
    co_await WaitRealtime(4.0f);  // the panel stays up at least this long, paused or not
    asyncOperation = world().LoadSceneAsync(sceneName);
    if (!asyncOperation) {
        LogError("UIManager: scene \"" + sceneName + "\" is not in the build; staying here");
        co_return;
    }
    co_await WaitFor(asyncOperation);
}

void UIManager::Restart() {
    ProfileStore& p = profile();
    const bool newEnvironment = p.GetInt(keys::SelectedLevelID) == 14 && p.GetInt(keys::CurrentMap) == 0;
    p.SetInt(keys::ApoStart, newEnvironment ? 1 : 0);
    time().timeScale = 1.0f;
    StartRoutine(Loading(world().activeScene().name), "Loading");
}

void UIManager::Menu() {
    time().timeScale = 1.0f;
    StartRoutine(Loading("MainMenu"), "Loading");
}

void UIManager::TDMQuit() {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->isTDM) {
        if (gm->Easy) AddCoins(profile(), economy::kDeathmatch[0].finishBonus);
        if (gm->Medium) AddCoins(profile(), economy::kDeathmatch[1].finishBonus);
        if (gm->Hard) AddCoins(profile(), economy::kDeathmatch[2].finishBonus);
    }
    time().timeScale = 1.0f;
    StartRoutine(Loading("MainMenu"), "Loading");
}

void UIManager::NextLevel() {
    ProfileStore& p = profile();
    const int L = p.GetInt(keys::SelectedLevelID) + 1;
    p.SetInt(keys::SelectedLevelID, L);
    std::string scene = "GamePlay";

    GameManager* gm = GameManager::instance.get();
    if (gm && gm->isLevelBased) {
        p.SetInt(keys::CurrentLevel, L);  // as the level screen leaves it: the level chosen
        const int map = p.GetInt(keys::CurrentMap);
        static const std::vector<std::string> kLevelScenes = {"GamePlayLevelBased", "GamePlayLevelBased1",
                                                              "GamePlayLevelBased2", "GamePlayLevelBased3"};
        if (map == 0 && L == 14) {
            // The new environment opens with its cut scene and hands out its gun.
            p.SetInt(keys::ApoStart, 1);
            scene = "GamePlayLevelBased4";
            if (p.GetInt(keys::Gun(3)) == 0) {
                p.SetInt(keys::Gun(3), 1);
                p.SetInt(keys::CurrentGun, 3);
            }
        } else if (map == 0 && L >= 15) {
            p.SetInt(keys::ApoStart, 0);
            scene = "GamePlayLevelBased4";
        } else if (const std::string* s = TryAt(kLevelScenes, map, log(), "UIManager::NextLevel scene by map")) {
            p.SetInt(keys::ApoStart, 0);
            scene = *s;
        } else {
            // An unknown map has no next scene: take the player home rather than strand them.
            p.SetInt(keys::ApoStart, 0);
            scene = "MainMenu";
        }
    }
    StartRoutine(Loading(scene), "Loading");
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
}

}  // namespace ft
