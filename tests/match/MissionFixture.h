// A small level-based gameplay scene for mission and end-screen tests: the controller with its
// timer, the spawner (enabled by the controller), spawn points, soldier templates, the player
// and the end screens.
#pragma once
#include <string>
#include <vector>

#include "TestWorld.h"
#include "match/GameManager.h"
#include "match/SoloModeHandlerScript.h"
#include "match/Timer.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Ui.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "presentation/UIManager.h"
#include "progression/ProfileKeys.h"
#include "services/AdsManager.h"

namespace ft::test {

struct MissionOptions {
    bool story = true;
    bool survival = false;
    bool freeMode = false;
    int env = 1;
    bool ads = false;
    std::vector<Vector3> enemyPoints = {{30, 0, 0}, {0, 0, 30}, {-30, 0, 0}};
};

class MissionTest : public WorldTest {
protected:
    GameManager* gm = nullptr;
    Timer* timer = nullptr;
    UIManager* ui = nullptr;
    SoloModeHandlerScript* spawner = nullptr;
    GameObject* player = nullptr;
    GameObject* soldier = nullptr;  // templates
    GameObject* swat = nullptr;
    GameObject* sparrow = nullptr;
    Text* killCounter = nullptr;
    Text* timerText = nullptr;
    Text* rewardLabel = nullptr;
    AdsManager* ads = nullptr;

    static Text& Label(World& w, const std::string& name, GameObject* parent) {
        return w.CreateObject(name, parent).AddComponent<Text>();
    }
    static GameObject& Panel(World& w, const std::string& name, GameObject* parent) {
        GameObject& o = w.CreateObject(name, parent);
        o.SetActive(false);
        return o;
    }

    // The profile's level choice must be set before building: the spawner reads it when enabled.
    void BuildMission(const MissionOptions& o = {}) {
        world.Build([&] {
            if (o.ads) ads = &world.CreateObject("Ads").AddComponent<AdsManager>();

            soldier = &world.CreateTemplate("Soldier");
            soldier->AddComponent<NpcHealth>();
            soldier->layer = 13;
            swat = &world.CreateTemplate("Swat");
            swat->AddComponent<NpcHealth>();
            sparrow = &world.CreateTemplate("DeathSparrow");
            sparrow->AddComponent<NpcHealth>();

            GameObject& p = world.CreateObject("Player");
            p.tag = "Player";
            p.AddComponent<PlayerBody>();
            player = &p;

            GameObject& hud = world.CreateObject("HUD");
            killCounter = &Label(world, "KillCounter", &hud);
            timerText = &Label(world, "TimerText", &hud);
            rewardLabel = &Label(world, "RewardLabel", &hud);

            GameObject& solo = world.CreateObject("SoloMode");
            solo.SetActive(false);  // the controller switches it on
            spawner = &solo.AddComponent<SoloModeHandlerScript>();
            spawner->StoryMode = o.story;
            spawner->SurvivalMode = o.survival;
            spawner->FreeMode = o.freeMode;
            GameObject& ps = world.CreateObject("PlayerSpawns", &solo);
            world.CreateObject("P0", &ps).transform().SetPosition({1, 0, 1});
            GameObject& es = world.CreateObject("EnemySpawns", &solo);
            for (size_t i = 0; i < o.enemyPoints.size(); ++i)
                world.CreateObject("E" + std::to_string(i), &es).transform().SetPosition(o.enemyPoints[i]);
            spawner->PSpawnHolder = &ps;
            spawner->SSpawnHolder = &es;
            spawner->enemies = {soldier};
            spawner->SwatEnemy = swat;
            spawner->DeathSparrow = {sparrow};
            GameObject& counters = world.CreateObject("Counters", &hud);
            spawner->LevelCounter = &Label(world, "LevelCounter", &counters);
            spawner->enemyCounter = &Label(world, "EnemyCounter", &counters);

            GameObject& g = world.CreateObject("GameManager");
            gm = &g.AddComponent<GameManager>();
            timer = &g.AddComponent<Timer>();
            g.AddComponent<AudioSource>();
            timer->timerText = timerText;
            gm->isLevelBased = true;
            gm->isSurvival = o.survival;
            gm->FreeMode = o.freeMode;
            gm->selectedEnv = o.env;
            gm->activePlayer = player;
            gm->soloMode = &solo;
            gm->enemiesCounter = killCounter;
            gm->rewardTextLevel = rewardLabel;
            gm->rewardTextLevelLose = &Label(world, "LoseReward", &hud);
            gm->playerHealth = gm->maxPlayerHealth = 100;

            GameObject& u = world.CreateObject("UI");
            ui = &u.AddComponent<UIManager>();
            ui->isSurvival = o.survival;
            ui->PauseDialouge = &Panel(world, "Pause", &u);
            ui->LoadingDialouge = &Panel(world, "Loading", &u);
            ui->VictoryBand = &Panel(world, "VictoryBand", &u);
            ui->WinDialouge = &Panel(world, "Win", &u);
            ui->rewardedScreen = &Panel(world, "RewardCoins", &u);
            ui->rewardedScreenWeapon = &Panel(world, "RewardWeapon", &u);
            ui->PlayerDiedScene = &Panel(world, "PlayerDied", &u);
            ui->LoseDialouge = &Panel(world, "Lose", &u);
            ui->Next = &world.CreateObject("Next", &u);
            ui->headhsotsText = &Label(world, "Headshots", &u);
        });
    }

    // Tiny stand-ins for the scenes the end screens load.
    void RegisterScenes(std::initializer_list<const char*> names) {
        int index = 10;
        for (const char* n : names) {
            std::string name = n;
            world.scenes().Add({name, index++, [name](World& w) { w.CreateObject("Root of " + name); }, 0.1f});
        }
    }

    std::vector<GameObject*> Soldiers() const {
        std::vector<GameObject*> out;
        for (auto* h : world.FindObjectsOfType<NpcHealth>()) out.push_back(&h->gameObject());
        return out;
    }
    int SoldierCount() const { return static_cast<int>(Soldiers().size()); }

    // A kill as the soldiers' report delivers it to the controller.
    void ReportKill() {
        ++gm->totalKilledEnemies;
        gm->SetEnemyCounter();
    }
};

}  // namespace ft::test
