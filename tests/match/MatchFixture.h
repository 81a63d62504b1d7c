// The gameplay scene around the match controller, built from the shipped scene's kit parts with
// overrides: open ground, a player of 1000 health, the mode's flags, the level spawner for
// level-based modes, and the team deathmatch's kit part (its points, squads and end panels).
// Tests pick a mode, adjust the controller before it wakes, then tick.
#pragma once
#include <functional>
#include <string>

#include "TestWorld.h"
#include "content/kit/Deathmatch.h"
#include "content/kit/MissionScene.h"
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/SquadSpawner.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {

enum class MatchMode { Story, Free, Survival, Tdm };

class MatchTest : public WorldTest {
protected:
    content::MissionScene scene;
    GameManager* gm = nullptr;
    PlayerBody* body = nullptr;
    UIManager* ui = nullptr;
    SoloModeHandlerScript* spawner = nullptr;
    GameObject* control = nullptr;  // the on-screen controls, hidden by the mission death
    GameObject* injectionButton = nullptr;

    GameObject& Obj(const std::string& name, GameObject* parent = nullptr, bool shown = true) {
        GameObject& o = world.CreateObject(name, parent);
        if (!shown) o.SetActive(false);
        return o;
    }
    Text* Label(const std::string& name, GameObject* parent = nullptr) { return &Obj(name, parent).AddComponent<Text>(); }

    static content::MissionSceneOptions SceneOptions(MatchMode mode) {
        content::MissionSceneOptions s = content::StoryMission(0);
        s.field = content::OpenGround({{0, 0, 0}}, {{30, 0, 0}, {0, 0, 30}, {-30, 0, 0}});
        s.animals = {};  // the yard's, not this ground's
        s.player.position = {0, 0, 0};
        s.player.health = s.controller.playerHealth = 1000.0f;
        s.controller.fort = mode == MatchMode::Story;
        s.controller.levelBased = mode != MatchMode::Tdm;
        s.controller.freeMode = mode == MatchMode::Free;
        s.controller.survival = mode == MatchMode::Survival;
        s.controller.tdm = mode == MatchMode::Tdm;
        s.ends.survival = mode == MatchMode::Survival;
        s.levelSpawner = mode != MatchMode::Tdm;
        s.spawner.story = mode == MatchMode::Story;
        s.spawner.survival = mode == MatchMode::Survival;
        s.spawner.freeMode = mode == MatchMode::Free;
        return s;
    }

    // Set before building to change the kit's options (another battlefield, say).
    std::function<void(content::MissionSceneOptions&)> sceneOverride;

    // Builds the scene for `mode`; `configure` runs before anything wakes.
    void BuildMatch(MatchMode mode, const std::function<void(GameManager&)>& configure = {}) {
        world.Build([&] {
            content::MissionSceneOptions options = SceneOptions(mode);
            if (sceneOverride) sceneOverride(options);
            scene = content::BuildMissionScene(world, options);
            gm = scene.controller.gm;
            body = scene.player.body;
            ui = scene.ends.ui;
            spawner = scene.spawner.spawner;
            control = scene.controls.root;
            injectionButton = &scene.controls.injection->gameObject();

            // The deathmatch's own pieces come from its kit part, as the "TDM" scene builds them;
            // the squads send nobody here: the tests place their own soldiers.
            content::BuildTdmPoints(world, *gm, scene.hud.root, *ui);
            const content::TdmSquads squads = content::BuildTdmSquads(world, *gm, 0);
            squads.enemies->maxMembers = squads.allies->maxMembers = 0;
            content::BuildTdmEnd(world, *gm, *ui, {});
            // Free mode's labels, which its scene adds beside the kit.
            gm->playerStreak = Label("PlayerStreak");
            gm->totalReward = Label("TotalReward");
            gm->bestStreak = Label("BestStreak");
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
