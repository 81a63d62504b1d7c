// Every level-based battlefield as the scenes ship it: soldiers can walk from each of their
// spawn points to the player's, every spawn lies on the navigation mesh, and the building
// blocks' stairs really carry the player up to a roof.
#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "content/Scenes.h"
#include "match/GameManager.h"
#include "platform/engine/NavMesh.h"
#include "platform/framework/InputState.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

struct SceneCase {
    const char* scene;
    int map;
    int levelIndex;
};

class BattlefieldsTest : public WorldTest {
protected:
    void Enter(const SceneCase& c) {
        profile().SetInt(keys::CurrentMap, c.map);
        profile().SetInt(keys::SelectedLevelID, c.levelIndex);
        profile().SetInt(keys::CurrentLevel, c.levelIndex);
        content::RegisterScenes(world);
        world.LoadScene(c.scene);
        Frames(1);
        ASSERT_EQ(world.activeScene().name, c.scene);
    }
    std::vector<Vector3> Points(const char* holder) {
        std::vector<Vector3> out;
        if (GameObject* h = world.Find(holder))
            for (GameObject* p : h->children()) out.push_back(p->transform().position());
        return out;
    }
};

TEST_F(BattlefieldsTest, EverySpawnIsOnTheMeshAndEveryEnemySpawnReachesThePlayer) {
    const SceneCase cases[] = {
        {"GamePlayLevelBased", 0, 0},  {"GamePlayLevelBased4", 0, 14}, {"GamePlayLevelBased1", 1, 0},
        {"GamePlayLevelBased2", 2, 0}, {"GamePlayLevelBased3", 3, 0},  {"GamePlayFree", 0, 0},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.scene);
        Enter(c);
        NavMesh& nav = world.System<NavMesh>();
        ASSERT_TRUE(nav.Ready());
        const std::vector<Vector3> players = Points("PlayerSpawnPoints"), enemies = Points("EnemySpawnPoints");
        ASSERT_FALSE(players.empty());
        ASSERT_GE(enemies.size(), 4u);
        auto onMesh = [&](Vector3 p, Vector3& at) {
            // Within a stride and at the point's own height: not the roof above or the street below.
            return nav.SamplePosition(p, 0.75f, at) && std::fabs(at.y - p.y) < 0.3f;
        };
        for (Vector3 p : players) {
            Vector3 at;
            EXPECT_TRUE(onMesh(p, at)) << "player spawn " << p.x << "," << p.y << "," << p.z;
        }
        for (Vector3 e : enemies) {
            Vector3 from;
            if (!onMesh(e, from)) {
                ADD_FAILURE() << "enemy spawn off the mesh " << e.x << "," << e.y << "," << e.z;
                continue;
            }
            for (Vector3 p : players) {
                // The spawner draws only points farther than its threshold from the player.
                EXPECT_GT(Vector3::Distance(e, p), 10.0f);
                Vector3 to;
                ASSERT_TRUE(onMesh(p, to));
                std::vector<Vector3> corners;
                // A partial path stops short of the goal.
                const bool walk =
                    nav.CalculatePath(from, to, corners) && !corners.empty() && Vector3::Distance(corners.back(), to) < 0.5f;
                EXPECT_TRUE(walk) << "no walk from " << e.x << "," << e.y << "," << e.z << " to " << p.x << "," << p.z;
            }
        }
    }
}

TEST_F(BattlefieldsTest, TheStairsOfAHouseCarryThePlayerOntoItsRoof) {
    Enter({"GamePlayLevelBased1", 1, 0});
    ASSERT_TRUE(TickUntil([&] { return world.time().timeScale == 1.0f; }, 6.0f));
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm && gm->activePlayer);
    GameObject& player = *gm->activePlayer;
    // At the foot of the west house's flight, which climbs west from the market street to a 4 m roof.
    player.transform().SetPosition({-4.8f, 0, -1});
    ViewCamera* cam = ViewCamera::Main(world);
    ASSERT_TRUE(cam);
    InputState* in = player.GetComponent<InputState>();
    ASSERT_TRUE(in);
    const bool climbed = TickUntil(
        [&] {
            cam->yaw = -90;
            in->moveY = 1;
            return player.transform().position().x < -14.0f;
        },
        8.0f);
    EXPECT_TRUE(climbed);
    EXPECT_NEAR(player.transform().position().y, 4.0f, 0.05f);
}

}  // namespace
}  // namespace ft::test
