// The level-based gameplay scene for mission and end-screen tests, built from the same kit parts
// as the shipped scene, with overrides: open ground with the test's spawn points, the mode flags
// and the map. Tests set the profile's level choice first (the spawner reads it when enabled).
#pragma once
#include <string>
#include <vector>

#include "TestWorld.h"
#include "content/SequenceTable.h"
#include "content/kit/MissionScene.h"
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "match/timing/Timer.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Ui.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft::test {

struct MissionOptions {
    bool story = true;
    bool survival = false;
    bool freeMode = false;
    int env = 0;
    bool ads = false;
    std::vector<Vector3> enemyPoints = {{30, 0, 0}, {0, 0, 30}, {-30, 0, 0}};
};

class MissionTest : public WorldTest {
protected:
    content::MissionScene scene;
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

    // The shipped scene's options for the profile's level, with the test's overrides.
    content::MissionSceneOptions SceneOptions(const MissionOptions& o) {
        content::MissionSceneOptions s = content::StoryMission(profile().GetInt(keys::SelectedLevelID));
        s.field = content::OpenGround({{1, 0, 1}}, o.enemyPoints);
        s.player.position = {0, 0, 0};
        s.controller.fort = o.story && o.env == 0;
        s.controller.survival = o.survival;
        s.controller.freeMode = o.freeMode;
        s.controller.selectedEnv = o.env;
        s.ends.envID = o.env;
        s.ends.survival = o.survival;
        s.spawner.story = o.story;
        s.spawner.survival = o.survival;
        s.spawner.freeMode = o.freeMode;
        return s;
    }

    void BuildMission(const MissionOptions& o = {}) { BuildMission(o, SceneOptions(o)); }
    void BuildMission(const MissionOptions& o, const content::MissionSceneOptions& s) {
        world.Build([&] {
            if (o.ads) ads = &world.CreateObject("Ads").AddComponent<AdsManager>();
            scene = content::BuildMissionScene(world, s);
            gm = scene.controller.gm;
            timer = scene.controller.timer;
            ui = scene.ends.ui;
            spawner = scene.spawner.spawner;
            player = scene.player.player;
            soldier = scene.spawner.enemies.front();
            swat = scene.spawner.swat;
            sparrow = scene.spawner.sparrows.front();
            killCounter = scene.hud.kills;
            timerText = scene.hud.timer;
            rewardLabel = &*gm->rewardTextLevel;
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

    // Odd levels open with the start countdown, which holds game time still until "go".
    void PassCountdown() {
        Frames(1);
        ASSERT_TRUE(TickUntil([&] { return !scene.dialogs.countdown->activeSelf() && world.time().timeScale == 1.0f; }, 6.0f));
    }

    // A kill as the soldiers' report delivers it to the controller.
    void ReportKill() {
        ++gm->totalKilledEnemies;
        gm->SetEnemyCounter();
    }
};

}  // namespace ft::test
