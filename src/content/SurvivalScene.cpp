#include "content/SurvivalScene.h"

#include <algorithm>
#include <string>

#include "content/LevelBasedScene.h"
#include "content/SceneKit.h"
#include "content/SoldierKinds.h"
#include "match/DisableObject.h"
#include "match/GameManager.h"
#include "match/LevelStats.h"
#include "match/SoloModeHandlerScript.h"
#include "match/SurvivalModeDeathg.h"
#include "match/Timer.h"
#include "platform/engine/World.h"
#include "platform/framework/PlayerBody.h"
#include "platform/store/ProfileStore.h"
#include "presentation/UIManager.h"
#include "progression/MissionCompleteHandlerScript.h"
#include "progression/ProfileKeys.h"

namespace ft::content {

namespace {

// Survival is a long fight against the whole roster: far more armour than a mission.
float SurvivalHealthFor(int levelIndex) { return 8000.0f + 1000.0f * static_cast<float>(std::clamp(levelIndex, 0, 9)); }

const char* kBriefs[kSurvivalLevels] = {
    "Last one standing wins. Forty fighters enter the yard.",
    "Fifty in the ring. Keep moving, keep firing.",
    "Sixty hostiles. Armour is coming in with them.",
    "Seventy. Watch the flanks.",
    "Eighty fighters. Pace your grenades.",
    "Ninety. Nobody is coming to help.",
    "A hundred in the yard. Stay alive.",
    "Elite squads join the fight. Hold your ground.",
    "A hundred and twenty. Every round counts.",
    "The final ring. Be the last one standing.",
};

}  // namespace

float SurvivalTimeLimit(int levelIndex) {
    const int roster = std::max(0, levelIndex) * 10 + 39;
    return 120.0f + 40.0f * static_cast<float>(roster);
}

void BuildGamePlayLevelBased2(World& w) {
    // The yard, the player's rig, the HUD, the controls, the dialogs, the end screens and the
    // level spawner as every level-based scene has them; survival changes what follows.
    BuildGamePlayLevelBased(w);
    const int levelIndex = w.profile().GetInt(keys::SelectedLevelID);

    GameManager* gmp = w.FindObjectOfType<GameManager>();
    UIManager* uip = w.FindObjectOfType<UIManager>();
    if (!gmp || !uip || !gmp->soloMode) {
        w.log().LogError("GamePlayLevelBased2: the level-based scene lacks its controller, end screens or spawner");
        return;
    }
    GameManager& gm = *gmp;
    UIManager& ui = *uip;
    auto* spawner = gm.soloMode->GetComponent<SoloModeHandlerScript>();
    GameObject* hud = gm.canvasMain.get();
    GameObject* controls = gm.controlsCanvas.get();

    // --- modes ------------------------------------------------------------------------------
    gm.isFort = false;
    gm.isSurvival = true;
    gm.selectedEnv = 2;
    ui.isSurvival = true;
    spawner->StoryMode = false;
    spawner->SurvivalMode = true;
    // Riflemen first, armour from the fourth level, the elite from the eighth.
    spawner->enemies = {&BuildSoldierTemplate(w, SoldierKind("Rifleman"))};
    if (levelIndex >= 3) spawner->enemies.emplace_back(&BuildSoldierTemplate(w, SoldierKind("Swat")));
    if (levelIndex >= 7) spawner->enemies.emplace_back(&BuildSoldierTemplate(w, SoldierKind("DeathSparrow")));

    const float health = SurvivalHealthFor(levelIndex);
    gm.playerHealth = gm.maxPlayerHealth = health;
    if (PlayerBody* body = gm.playerBody()) body->hitPoints = body->maximumHitPoints = health;

    // The level's data: the war-zone table does not apply here.
    auto& stats = w.CreateObject("SurvivalLevel" + std::to_string(levelIndex + 1)).AddComponent<LevelStats>();
    stats.time = SurvivalTimeLimit(levelIndex);
    stats.missionText = levelIndex >= 0 && levelIndex < kSurvivalLevels ? kBriefs[levelIndex] : "Be the last one standing.";
    gm.levelStats = &stats;
    if (levelIndex < 0 || levelIndex >= kSurvivalLevels)
        w.log().LogWarning("Survival level index " + std::to_string(levelIndex) + " is not one of the ten; playing it with the default brief");

    // --- the briefing: shown 4 s in, its Start button starts the clock and arms the player ----
    if (gm.missionInstructionBox) {
        gm.missionInstructionBox->SetActive(false);
        gm.Dialouge = gm.missionInstructionBox;
    }
    SetText(gm.missionText, stats.missionText);

    // --- survival HUD: the clock box and the fighters-left box appear 3 s in ------------------
    if (GameObject* oldTimer = w.Find("Timer")) oldTimer->name = "MissionTimer";
    GameObject& timerBox = Panel(w, "TimerBox", hud, false);
    if (auto* timer = gm.GetComponent<Timer>()) {
        if (timer->timerText) timer->timerText->gameObject().SetActive(false);
        timer->timerText = &Label(w, "Timer", &timerBox, "00:00");
    }
    gm.TimerBox = &timerBox;
    GameObject& countBox = Panel(w, "CountBox", hud, false);
    gm.CountBox = &countBox;
    Label(w, "FightersLeftCaption", &countBox, "Fighters left");
    gm.EnemyLeftCounter = &Label(w, "FightersLeft", &countBox, "0");
    spawner->enemyCounter = gm.EnemyLeftCounter;  // the roster and the player, at the start

    GameObject& badge = Panel(w, "EnemyLeftBadge", hud, false);
    Label(w, "EnemyLeftBadgeText", &badge, "Enemies left");
    badge.AddComponent<DisableObject>().TIme = 3;
    gm.EnemyLeftBadge = &badge;
    // Voice-overs by enemies still standing; only multiples of five can ever play.
    for (int left : {30, 20, 10, 5})
        gm.sequentialVOs.push_back({MakeClip("vo_" + std::to_string(left) + "_left", 1.5f), left});

    // The advert notice after the 10th, 20th and 30th kills: a short countdown, then the advert.
    GameObject& adNotice = Panel(w, "AdsCountdown", hud, false);
    Label(w, "AdsCountdownCaption", &adNotice, "Advert in");
    auto& countdown = adNotice.AddComponent<DisableObject>();
    countdown.countDown = &Label(w, "AdsCountdownText", &adNotice, "5");
    gm.AdsPanel = &adNotice;

    // --- end screens: the placing, the death screen, no supply crates --------------------------
    if (ui.WinDialouge) {
        gm.TotalEnemies = &Label(w, "SurvivalPlacing", ui.WinDialouge.get(), "1");
        if (auto* complete = ui.WinDialouge->GetComponent<MissionCompleteHandlerScript>()) {
            complete->envID = 2;
            complete->rewardedLevelCount.clear();
            complete->rewardType.clear();
        }
    }
    if (ui.PlayerDiedScene) {
        GameObject& died = *ui.PlayerDiedScene;
        GameObject& text = Panel(w, "EliminatedText", &died, false);
        Label(w, "EliminatedCaption", &text, "ELIMINATED");
        gm.Rank = &Label(w, "RankText", &text, "0");
        auto& death = died.AddComponent<SurvivalModeDeathg>();
        death.survivalObjToDisable = {hud, controls};
        death.deathText = &text;
    }
}

}  // namespace ft::content
