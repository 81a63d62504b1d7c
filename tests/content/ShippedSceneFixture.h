// A shipped level-based scene entered as the level screen leaves the profile, and the player's
// side of it: start the level, see who is standing, shoot them. Tests of the built scenes share it.
#pragma once
#include <vector>

#include "TestWorld.h"
#include "combat/soldiers/LocationDamage.h"
#include "content/Scenes.h"
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/ChosenLevel.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {

// Every soldier in the world still standing.
inline std::vector<NpcHealth*> LiveSoldiers(const World& world) {
    std::vector<NpcHealth*> out;
    for (NpcHealth* h : world.FindObjectsOfType<NpcHealth>())
        if (!h->dead) out.push_back(h);
    return out;
}

class ShippedSceneTest : public WorldTest {
protected:
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    SoloModeHandlerScript* spawner = nullptr;
    PlayerBody* body = nullptr;

    // As the level screen leaves the profile for the newest unlocked level of `map`.
    void Enter(int levelIndex, const char* scene = "GamePlayLevelBased", int map = 0) {
        ChooseLevel(profile(), map, levelIndex, 2);
        profile().SetInt(keys::Gun(1), 1);
        if (!world.scenes().Find(scene)) content::RegisterScenes(world);
        world.LoadScene(scene);
        Frames(2);
        Attach();
    }
    // The running scene's controller, end screens, spawner and player.
    void Attach() {
        gm = GameManager::instance.get();
        ui = UIManager::instance.get();
        spawner = world.FindObjectOfType<SoloModeHandlerScript>();
        ASSERT_TRUE(gm && ui && spawner);
        body = gm->playerBody();
        ASSERT_TRUE(body);
    }
    // Odd levels count 3-2-1 with play frozen; the briefing's Start button starts the clock.
    void StartPlay() {
        TickUntil([&] { return world.time().timeScale == 1.0f; }, 6.0f);
        gm->DeactiveMissionDialog();
    }

    std::vector<NpcHealth*> LiveSoldiers() const { return test::LiveSoldiers(world); }
    // The player's killing bullet through the soldier's body.
    void Shoot(NpcHealth& h) {
        GameObject& player = *gm->activePlayer;
        for (GameObject* part : h.gameObject().children())
            if (auto* loc = part->GetComponent<LocationDamage>()) {
                const Vector3 from = player.transform().position() + Vector3{0, 1.7f, 0};
                loc->ApplyDamage(5000.0f, (part->transform().position() - from).normalized(), from, &player, true, false);
                return;
            }
    }
    // Plays until `kills` enemies are dead, shooting each as it arrives; the player cannot fall.
    bool KillUntil(int kills, float maxSeconds = 300.0f) {
        body->invulnerable = true;
        return TickUntil(
            [&] {
                for (NpcHealth* h : LiveSoldiers())
                    if (gm->totalKilledEnemies < kills) Shoot(*h);
                return gm->totalKilledEnemies >= kills;
            },
            maxSeconds);
    }
    Text* Label(const char* name) {
        GameObject* o = world.Find(name);
        return o ? o->GetComponent<Text>() : nullptr;
    }
};

}  // namespace ft::test
