// A minimal gameplay scene around the match controller: the player with its body, the HUD
// pieces the controller writes, the end screens, the squad spawners and (for level-based modes)
// the level spawner. Tests pick a mode, adjust the controller before it wakes, then tick.
#pragma once
#include <functional>
#include <string>

#include "TestWorld.h"
#include "match/GameManager.h"
#include "match/SoloModeHandlerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/SquadSpawner.h"
#include "presentation/UIManager.h"
#include "progression/ProfileKeys.h"

namespace ft::test {

enum class MatchMode { Story, Free, Survival, Tdm };

class MatchTest : public WorldTest {
protected:
    GameManager* gm = nullptr;
    PlayerBody* body = nullptr;
    UIManager* ui = nullptr;
    SoloModeHandlerScript* spawner = nullptr;
    GameObject* control = nullptr;  // one on-screen control, hidden by the mission death
    GameObject* injectionButton = nullptr;

    GameObject& Obj(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
        GameObject& o = world.CreateObject(name, parent);
        if (!shown) o.SetActive(false);
        return o;
    }
    Text* Label(const std::string& name, GameObject* parent = nullptr) {
        return &Obj(name, parent).AddComponent<Text>();
    }

    // Builds the scene for `mode`; `configure` runs before anything wakes.
    void BuildMatch(MatchMode mode, const std::function<void(GameManager&)>& configure = {}) {
        world.Build([&] {
            GameObject& player = Obj("Player");
            player.tag = "Player";
            body = &player.AddComponent<PlayerBody>();
            body->hitPoints = body->maximumHitPoints = 1000.0f;

            GameObject& uiObj = Obj("UI");
            ui = &uiObj.AddComponent<UIManager>();
            control = &Obj("FireButton", &uiObj);
            ui->Controls = {control};
            ui->isSurvival = mode == MatchMode::Survival;

            GameObject& gmObj = Obj("GameManager");
            gmObj.AddComponent<AudioSource>();
            gm = &gmObj.AddComponent<GameManager>();
            gm->activePlayer = &player;
            gm->playerHealth = gm->maxPlayerHealth = 1000.0f;
            gm->HealthSlider = &Obj("HealthBar").AddComponent<Image>();

            GameObject& badge = Obj("StreakBadge", nullptr, false);
            gm->killStreakText = Label("StreakText", &badge);
            gm->playerPointsText = Label("PlayerPoints");
            gm->enemyPointsText = Label("EnemyPoints");
            gm->playerStreak = Label("PlayerStreak");
            gm->totalReward = Label("TotalReward");
            gm->bestStreak = Label("BestStreak");
            for (int i = 0; i < 3; ++i) gm->stamp.push_back(&Obj("Stamp" + std::to_string(i), nullptr, false));
            gm->adsPanel = &Obj("AdsNotice", nullptr, false);
            gm->headshotEffect = &Obj("HeadshotEffect", nullptr, false);
            gm->healthPopUp = &Obj("HealthPopUp", nullptr, false);
            gm->deathWarning = &Obj("DeathWarning", nullptr, false);
            gm->RechargeSword = &Obj("RechargeSword", nullptr, false);
            gm->Rechargearrow = &Obj("RechargeArrow", nullptr, false);
            gm->swordLeftText = Label("SwordLeft");
            gm->arrowLeftText = Label("ArrowLeft");
            gm->tdmTarget = Label("TdmTarget");
            gm->rewardTextTDMWin = Label("TdmWinReward");
            gm->rewardTextTDMLose = Label("TdmLoseReward");
            gm->TDMReward = Label("TdmRewardLabel");
            gm->weaponPickHolder = &Obj("WeaponPickHolder");
            gm->weaponPickUp = &Obj("WeaponPickUp", gm->weaponPickHolder.get(), false);
            gm->countdown = &Obj("Countdown", nullptr, false);
            gm->NewEnvCutScene = &Obj("NewEnvCutScene", nullptr, false);
            gm->cutSceneForLevels = &Obj("LevelIntro", nullptr, false);
            gm->fadeScreen = &Obj("LevelIntroFade", nullptr, false);
            gm->arrowBtn = &Obj("ArrowButton", nullptr, false);
            gm->swordBtn = &Obj("SwordButton", nullptr, false);
            gm->pointingArrows = {&Obj("SwordPointer"), &Obj("ArrowPointer")};
            injectionButton = &Obj("InjectionButton");
            injectionButton->AddComponent<Button>();
            gm->injectionCount = Label("InjectionCount", &Obj("InjectionIcon", injectionButton));

            gm->nPCSpawnerEnemy = &Obj("EnemySquad").AddComponent<SquadSpawner>();
            gm->nPCSpawnerFriend = &Obj("FriendSquad").AddComponent<SquadSpawner>();

            switch (mode) {
                case MatchMode::Story: gm->isLevelBased = true; gm->isFort = true; gm->selectedEnv = 0; break;
                case MatchMode::Free: gm->isLevelBased = true; gm->FreeMode = true; break;
                case MatchMode::Survival: gm->isLevelBased = true; gm->isSurvival = true; break;
                case MatchMode::Tdm: gm->isTDM = true; break;
            }
            if (gm->isLevelBased) {
                GameObject& solo = Obj("SoloMode", nullptr, false);
                spawner = &solo.AddComponent<SoloModeHandlerScript>();
                spawner->StoryMode = mode == MatchMode::Story;
                spawner->SurvivalMode = mode == MatchMode::Survival;
                spawner->FreeMode = mode == MatchMode::Free;
                gm->soloMode = &solo;
            }
            if (configure) configure(*gm);
        });
    }

    // Builds and runs the first frame.
    void StartMatch(MatchMode mode, const std::function<void(GameManager&)>& configure = {}) {
        BuildMatch(mode, configure);
        Frames(1);
    }
};

}  // namespace ft::test
