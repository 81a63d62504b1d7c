// Squad spawning: up to strength while not paused, a replacement when a place frees up.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/SquadSpawner.h"

namespace ft::test {
namespace {

// Builds a world holding a paused squad with strength three, one template and one spawn point, so
// a test decides when spawning starts. The tests let time pass, then compare the squad's own
// counter with the members list, which can differ.
class SquadSpawnerTest : public WorldTest {
protected:
    SquadSpawner* squad = nullptr;
    void SetUp() override {
        world.Build([&] {
            GameObject& tmpl = world.CreateTemplate("Rifleman");
            GameObject& point = world.CreateObject("SpawnPoint");
            point.transform().SetPosition({10, 0, -4});
            squad = &world.CreateObject("Squad").AddComponent<SquadSpawner>();
            squad->soldierTemplates = {&tmpl};
            squad->spawnPoints = {&point};
            squad->maxMembers = 3;
            squad->spawnInterval = 1.0f;
            squad->pauseSpawning = true;
        });
    }
    // Counts list entries by name prefix, so a suffix after "Rifleman" doesn't matter, and skips
    // null entries.
    int Riflemen() {
        int n = 0;
        for (auto& m : squad->members)
            if (m && m->name.rfind("Rifleman", 0) == 0) ++n;
        return n;
    }
};

TEST_F(SquadSpawnerTest, NothingWhilePausedThenUpToStrength) {
    Seconds(3.0f);
    EXPECT_EQ(squad->spawnedMembers, 0);
    squad->pauseSpawning = false;
    // Ten seconds would fit far more than three one-second intervals, so a count of exactly 3
    // shows that maxMembers stops the spawning.
    Seconds(10.0f);
    EXPECT_EQ(squad->spawnedMembers, 3);
    EXPECT_EQ(Riflemen(), 3);
    EXPECT_FLOAT_EQ(squad->members.front()->transform().position().x, 10.0f);
}

TEST_F(SquadSpawnerTest, AFreedPlaceBringsAReplacement) {
    squad->pauseSpawning = false;
    Seconds(5.0f);
    ASSERT_EQ(squad->spawnedMembers, 3);
    // Only the counter drops; the member stays in the list. That is why the replacement brings the
    // counter back to 3 but the list to 4.
    --squad->spawnedMembers;
    Seconds(1.5f);
    EXPECT_EQ(squad->spawnedMembers, 3);
    EXPECT_EQ(Riflemen(), 4);
}

TEST_F(SquadSpawnerTest, NoTemplatesSpawnsNothing) {
    squad->soldierTemplates.clear();
    // The squad is still paused, so SpawnMember is called directly instead of waiting for the
    // timer.
    EXPECT_EQ(squad->SpawnMember(), nullptr);
    EXPECT_EQ(squad->spawnedMembers, 0);
}

}  // namespace
}  // namespace ft::test
