// Soldiers in a real world: they find the nearest hostile, see it (or not), close in and shoot.
#include "combat/SoldierFixture.h"
#include "match/MatchFixture.h"
#include "platform/engine/Physics.h"
#include "platform/framework/SquadSpawner.h"

namespace ft::test {
namespace {

class NpcBrainTest : public MatchTest {
protected:
    void SetUp() override {
        StartMatch(MatchMode::Tdm);
        // The player stands far off, out of every soldier's sight, and the deathmatch's own
        // squads stay away: the soldiers of each test are alone.
        body->transform().SetPosition({0, 0, -500});
        for (SquadSpawner* squads : world.FindObjectsOfType<SquadSpawner>()) squads->SetEnabled(false);
    }
    GameObject& Wall(Vector3 at, Vector3 size) {
        GameObject& w = world.CreateObject("Wall");
        w.transform().SetPosition(at);
        w.AddComponent<BoxCollider>().size = size;
        return w;
    }
};

TEST_F(NpcBrainTest, OpposingSoldiersFindShootAndKillEachOther) {
    Soldier red = MakeSoldier(world, {"Red", {0, 0, 0}, false, 100.0f, 0.0f});
    Soldier blue = MakeSoldier(world, {"Blue", {0, 0, 20}, true, 100.0f, 180.0f});
    int pointsBefore = gm->playerPoints + gm->enemyPoints;

    // A dead soldier's body may be replaced in the frame it dies: watch both through handles.
    Ref<NpcHealth> redHealth(red.health), blueHealth(blue.health);
    Ref<NPCAttack> redGun(red.attack), blueGun(blue.attack);
    bool redFired = false, blueFired = false, enemyDied = false;
    auto fired = [](const Ref<NPCAttack>& a) { return a && (a->shotsFired > 0 || a->bulletsLeft < 30); };
    ASSERT_TRUE(TickUntil(
        [&] {
            redFired = redFired || fired(redGun);
            blueFired = blueFired || fired(blueGun);
            enemyDied = !redHealth || redHealth->dead;
            return enemyDied || !blueHealth || blueHealth->dead;
        },
        60.0f));
    EXPECT_TRUE(redFired);
    EXPECT_TRUE(blueFired);
    EXPECT_GE(log().Count("SlowS"), 1);

    // The dead one's side loses exactly one point's worth, and only once however long we wait.
    Seconds(5.0f);
    EXPECT_EQ(gm->playerPoints + gm->enemyPoints, pointsBefore + 1);
    EXPECT_EQ(enemyDied ? gm->playerPoints : gm->enemyPoints, 1);
}

TEST_F(NpcBrainTest, PicksTheNearestHostileAndIgnoresItsOwnSide) {
    body->transform().SetPosition({-6, 0, 8});  // off the line between the two sides
    Soldier enemy = MakeSoldier(world, {"Enemy", {0, 0, 0}, false});
    Soldier ally = MakeSoldier(world, {"Ally", {0, 0, 15}, true, 100.0f, 180.0f});
    Soldier otherEnemy = MakeSoldier(world, {"Enemy2", {3, 0, 0}, false});
    enemy.brain->attackRange = ally.brain->attackRange = otherEnemy.brain->attackRange = 0.0f;  // watch, don't shoot
    Frames(30);

    EXPECT_EQ(enemy.brain->target, &body->gameObject());
    EXPECT_TRUE(enemy.brain->targetIsPlayer());
    EXPECT_EQ(ally.brain->target, enemy.root);  // nearest enemy, never the player
    EXPECT_EQ(ally.brain->TargetAIComponent, enemy.brain);
}

TEST_F(NpcBrainTest, HoldsItsFireWhileAMateStandsInTheLine) {
    Soldier red = MakeSoldier(world, {"Red", {0, 0, 0}, false, 1e6f, 0.0f});
    // Just off the line of sight, but in the spread of red's rounds.
    Soldier mate = MakeSoldier(world, {"RedMate", {0.45f, 0, 6}, false, 1e6f, 0.0f});
    Soldier blue = MakeSoldier(world, {"Blue", {0, 0, 15}, true, 1e6f, 180.0f});
    red.agent->speed = mate.agent->speed = blue.agent->speed = 0.0f;  // everyone holds his ground
    mate.brain->attackRange = blue.brain->attackRange = 0.0f;  // only red fires
    ASSERT_TRUE(TickUntil([&] { return red.brain->target == blue.root; }, 2.0f));
    Seconds(4.0f);
    EXPECT_EQ(red.attack->shotsFired + (30 - red.attack->bulletsLeft), 0) << "fired through his mate";
    // Once the mate steps aside the way is clear.
    mate.agent->Warp({4, 0, 6});
    ASSERT_TRUE(TickUntil([&] { return red.attack->bulletsLeft < 30; }, 4.0f));
}

TEST_F(NpcBrainTest, WallBlocksSightSoNoShotIsFired) {
    Soldier red = MakeSoldier(world, {"Red", {0, 0, 0}, false});
    Soldier blue = MakeSoldier(world, {"Blue", {0, 0, 20}, true, 100.0f, 180.0f});
    red.agent->speed = blue.agent->speed = 0.0f;  // nobody walks round it
    Wall({0, 1.5f, 10}, {10, 3, 0.5f});
    Seconds(2.0f);

    EXPECT_FALSE(red.brain->targetVisible);
    EXPECT_EQ(red.attack->bulletsLeft, 30);
    EXPECT_EQ(blue.attack->bulletsLeft, 30);
    EXPECT_EQ(red.health->hitPoints, 100.0f);
}

TEST_F(NpcBrainTest, EachThinkLooksAfreshWhenAWallComesAndGoes) {
    // A think answers its search and its look from the same sight line; the next think must
    // draw its own, in search frames and between them alike.
    Soldier red = MakeSoldier(world, {"Red", {0, 0, 0}, false});
    Soldier blue = MakeSoldier(world, {"Blue", {0, 0, 20}, true, 100.0f, 180.0f});
    red.brain->attackRange = blue.brain->attackRange = 0.0f;  // watch, don't shoot
    red.agent->speed = blue.agent->speed = 0.0f;
    Frames(30);
    ASSERT_TRUE(red.brain->targetVisible);
    GameObject& wall = Wall({0, 1.5f, 10}, {10, 3, 0.5f});
    for (int f = 0; f < 30; ++f) {  // more than one search interval
        Frames(1);
        EXPECT_FALSE(red.brain->targetVisible) << f;
        EXPECT_EQ(red.brain->target, blue.root) << f;  // still the one it knows of
    }
    world.Destroy(&wall);
    Frames(1);  // gone at the end of this frame
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        EXPECT_TRUE(red.brain->targetVisible) << f;
    }
}

TEST_F(NpcBrainTest, WalksIntoRangeThenFires) {
    Soldier red = MakeSoldier(world, {"Red", {0, 0, 0}, false});
    Soldier blue = MakeSoldier(world, {"Blue", {0, 0, 30}, true, 1e6f, 180.0f});
    red.brain->attackRange = 10.0f;
    red.agent->stoppingDistance = 6.0f;  // as the builder derives it from the range
    blue.brain->attackRange = 0.0f;
    blue.agent->speed = 0.0f;
    Seconds(1.0f);
    EXPECT_EQ(red.attack->bulletsLeft, 30);
    EXPECT_GT(red.root->transform().position().z, 1.0f);  // closing in

    ASSERT_TRUE(TickUntil([&] { return red.attack->bulletsLeft < 30; }, 10.0f));
    EXPECT_LE(Vector3::Distance(red.root->transform().position(), blue.root->transform().position()), 10.5f);
    Seconds(3.0f);
    EXPECT_LT(blue.health->hitPoints, 1e6f);
}

TEST_F(NpcBrainTest, ChasesTheLastSeenPlaceWhenTheTargetSlipsAway) {
    Soldier red = MakeSoldier(world, {"Red", {0, 0, 0}, false});
    Soldier blue = MakeSoldier(world, {"Blue", {0, 0, 20}, true, 1e6f, 180.0f});
    red.brain->attackRange = blue.brain->attackRange = 0.0f;
    blue.agent->speed = 0.0f;
    Frames(10);
    ASSERT_TRUE(red.brain->targetVisible);
    Vector3 seen = red.brain->lastKnownPosition;

    Wall({0, 1.5f, 10}, {10, 3, 0.5f});
    blue.root->transform().SetPosition({2, 0, 24});  // slipped away behind cover
    Physics::SyncTransforms(world);
    red.agent->speed = 0.0f;
    Frames(10);
    EXPECT_FALSE(red.brain->targetVisible);
    EXPECT_EQ(red.brain->lastKnownPosition, seen);
    EXPECT_NEAR(red.agent->destination().z, seen.z, 1e-3f);
}

}  // namespace
}  // namespace ft::test
