// Hit locations: the player's multiplier, headshots and their counting per mode, friendly fire.
#include "combat/SoldierFixture.h"
#include "match/MatchFixture.h"
#include "platform/engine/Audio.h"

namespace ft::test {
namespace {

// Sends hits straight into a soldier's body and head parts and checks the health lost, the
// headshot counters, the sounds and the log. No gun or ray is involved: PlayerShot makes up a shot
// position and passes it to ApplyDamage, which takes the damage on to the soldier's health and,
// for a kill, to the scoring. The match mode has to be started first because it decides which
// counters move. Scores are kept in both the game manager and the saved profile, so tests with
// several rows compare them with values read before the shot.
class LocationDamageTest : public MatchTest {
protected:
    // The default of 100 hit points is what makes a head shot of 100 a kill and one of 10 a mere
    // hit in the tests below.
    Soldier MakeTarget(bool friendSide = false, float hp = 100.0f) {
        Soldier s = MakeSoldier(world, {"Target", {0, 0, 0}, friendSide, hp});
        s.brain->SetEnabled(false);  // stands still, shoots nobody
        return s;
    }
    // A player's bullet from `distance` units in front of the location.
    void PlayerShot(LocationDamage& part, float damage, float distance, bool explosion = false) {
        // The shot starts on the +z side and flies towards -z, so `distance` is exactly the range
        // from the part that is hit. The player's object and the true flag mark the shot as the
        // player's.
        Vector3 from = part.transform().position() + Vector3{0, 0, distance};
        part.ApplyDamage(damage, {0, 0, -1}, from, &body->gameObject(), true, explosion);
    }
    // This is a running total for the whole test, so a row has to subtract the count it started
    // with.
    int HeadshotSounds() { return world.System<AudioMixer>().PlayedCount("headshot"); }
};

TEST_F(LocationDamageTest, PlayerDamageIsMultipliedSoldierDamageIsNot) {
    StartMatch(MatchMode::Tdm);
    Soldier s = MakeTarget(false, 1000.0f);
    // The player's 10 becomes 30 and leaves 970 of 1000; the soldier's 10 stays 10 and leaves 960.
    s.body->damageMultiplier = 3.0f;
    PlayerShot(*s.body, 10, 5);
    EXPECT_FLOAT_EQ(s.health->hitPoints, 970.0f);
    s.body->ApplyDamage(10, {}, {0, 0, 5}, nullptr, false, false);
    EXPECT_FLOAT_EQ(s.health->hitPoints, 960.0f);
}

TEST_F(LocationDamageTest, HeadshotNeedsHeadKillRangeAndNoExplosion) {
    struct Case {
        const char* what;
        bool head;
        float damage;
        float distance;
        bool explosion;
        bool headshot;
    };
    // The first row is the only headshot, and the others each break a condition. The range limit
    // is strict: 14.9 counts and 15.0 does not.
    const Case cases[] = {
        {"head kill close", true, 100, 14.9f, false, true},       {"head kill at 15", true, 100, 15.0f, false, false},
        {"head kill far", true, 100, 20.0f, false, false},        {"body kill", false, 200, 5.0f, false, false},
        {"head kill by explosion", true, 100, 2.0f, true, false}, {"head hit that does not kill", true, 10, 5.0f, false, false},
    };
    StartMatch(MatchMode::Tdm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The match and the profile carry over from row to row, so the checks below look at the
        // change made by this one shot.
        int headshots = gm->headshots;
        int total = profile().GetInt(keys::TotalHeadshots);
        int sounds = HeadshotSounds();
        Soldier s = MakeTarget();
        PlayerShot(c.head ? *s.head : *s.body, c.damage, c.distance, c.explosion);
        EXPECT_EQ(gm->headshots - headshots, c.headshot ? 1 : 0);
        EXPECT_EQ(profile().GetInt(keys::TotalHeadshots) - total, c.headshot ? 1 : 0);
        EXPECT_EQ(HeadshotSounds() - sounds, c.headshot ? 1 : 0);
        EXPECT_EQ(s.head->headShotState, c.headshot);
        world.Destroy(s.root);
        // Lets the destroyed soldier go before the next one is placed on the same spot.
        Frames(1);
    }
}

TEST_F(LocationDamageTest, OnlyTheKillingShotScores) {
    StartMatch(MatchMode::Tdm);
    Soldier s = MakeTarget();
    PlayerShot(*s.body, 200, 5);  // killed through the body
    ASSERT_TRUE(s.health->dead);
    PlayerShot(*s.head, 100, 5);  // a corpse hit in the same frame
    PlayerShot(*s.head, 100, 5);
    EXPECT_EQ(gm->headshots, 0);
    EXPECT_EQ(HeadshotSounds(), 0);
}

TEST_F(LocationDamageTest, LastEnemyOfAMissionLeavesTheHeadshotToTheFinalScene) {
    struct Case {
        // Enemies left once this kill is counted. In a roster of 10, a value of 3 starts the row
        // with 10 - 3 - 1 = 6 kills, and the shot makes it 7.
        int aliveAfter;
        bool sound;
        int finalHeadShot;
        int levelCount;
    };
    // With nobody left, the kill is marked for the final scene and stays silent; with three left,
    // it is heard and added to the level's count. The two saved totals go up in both rows.
    const Case cases[] = {{0, false, 1, 0}, {3, true, 0, 1}};
    StartMatch(MatchMode::Story);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aliveAfter);
        Soldier s = MakeTarget();
        // The kill report counts this kill first: `aliveAfter` of the roster are left.
        gm->totalKilledEnemies = spawner->enemiesInSelectedLevel - c.aliveAfter - 1;
        int level = gm->headshotLvlBased, total = profile().GetInt(keys::TotalHeadshots);
        int count = profile().GetInt(keys::HeadShotCount), sounds = HeadshotSounds();
        PlayerShot(*s.head, 100, 5);
        EXPECT_EQ(HeadshotSounds() - sounds, c.sound ? 1 : 0);
        // Compared as it stands, not as a difference: the first row leaves 1, so the 0 of the
        // second shows that the mark does not stay set.
        EXPECT_EQ(profile().GetInt(keys::FinalHeadShot), c.finalHeadShot);
        EXPECT_EQ(gm->headshotLvlBased - level, c.levelCount);
        EXPECT_EQ(profile().GetInt(keys::TotalHeadshots) - total, 1);
        EXPECT_EQ(profile().GetInt(keys::HeadShotCount) - count, 1);
        world.Destroy(s.root);
        Frames(1);
    }
}

TEST_F(LocationDamageTest, OutsideMissionsAndDeathmatchTheHeadshotIsHeardButNotCounted) {
    StartMatch(MatchMode::Tdm);
    // Cleared after the start, so the match is neither a mission nor a deathmatch when the shot
    // lands.
    gm->isTDM = false;
    Soldier s = MakeTarget();
    // A chance of 1 takes the luck out of the slow motion, so it can be checked below.
    s.head->sloMoKillChance = 1.0f;
    PlayerShot(*s.head, 100, 5);
    EXPECT_EQ(HeadshotSounds(), 1);
    EXPECT_EQ(profile().GetInt(keys::FinalHeadShot), 1);
    EXPECT_TRUE(body->bulletTimeActive);
    EXPECT_EQ(gm->headshots, 0);
    EXPECT_EQ(profile().GetInt(keys::TotalHeadshots), 0);
}

TEST_F(LocationDamageTest, FriendlyFireNeverHurtsAndWarnsOncePerWindow) {
    StartMatch(MatchMode::Tdm, [&](GameManager& g) {
        GameObject& o = world.CreateObject("FriendSound");
        g.FriendSound = &o.AddComponent<AudioSource>();
        g.FriendSound->clip = MakeClip("DontShoot", 0.8f);
    });
    Soldier ally = MakeTarget(true);
    // The shots fall at 0, 0.2, 0.4, 0.6 and 0.8 seconds, all inside one window, and the loop ends
    // at 1.0. The further 0.4 makes 1.4, just past the window, so the next shot warns again.
    for (int i = 0; i < 5; ++i) {
        // Five times the ally's health, so a single shot that got through would show.
        PlayerShot(*ally.head, 500, 5);
        Seconds(0.2f);
    }
    EXPECT_FLOAT_EQ(ally.health->hitPoints, 100.0f);
    EXPECT_EQ(log().Count("HitFromPlayer"), 1);
    EXPECT_EQ(world.System<AudioMixer>().PlayedCount("DontShoot"), 1);

    Seconds(0.4f);  // past the 1.3-second window
    PlayerShot(*ally.body, 500, 5);
    EXPECT_EQ(log().Count("HitFromPlayer"), 2);
    EXPECT_FLOAT_EQ(ally.health->hitPoints, 100.0f);
    // A soldier's shot is not friendly fire.
    ally.body->ApplyDamage(30, {}, {}, nullptr, false, false);
    EXPECT_FLOAT_EQ(ally.health->hitPoints, 70.0f);
}

TEST_F(LocationDamageTest, PartWithoutBrainLogsAndDoesNothing) {
    StartMatch(MatchMode::Tdm);
    Soldier s = MakeTarget();
    // Only the part loses its reference; the soldier and its health remain, so unchanged hit
    // points show that the shot was dropped.
    s.body->AIComponent = nullptr;
    PlayerShot(*s.body, 50, 5);
    EXPECT_FLOAT_EQ(s.health->hitPoints, 100.0f);
    EXPECT_TRUE(log().Contains("no reference to its soldier's brain"));
}

}  // namespace
}  // namespace ft::test
