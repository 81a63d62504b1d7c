/*
 * Drives the mission spawner through whole matches and checks roster sizes, wave timing, soldier
 * templates and spawn points. Tests that use the fixture's mission write their profile keys first
 * and build afterwards, because the spawner takes its level from the profile. Time then moves
 * through Seconds and Frames, with checks placed just before and just after each expected moment.
 * Two tests that loop over seeds or levels build a bare world for each pass, holding only the
 * handler, so that nothing carries over from the pass before.
 */
#include "match/spawning/SoloModeHandlerScript.h"

#include <set>

#include "CaseName.h"
#include "match/MissionFixture.h"

namespace ft::test {
namespace {

class SoloModeTest : public MissionTest {
protected:
    // Index is zero-based, and both keys get the same value. Call it before BuildMission, which
    // has already sized the roster when it returns.
    void Level(int index) {
        profile().SetInt(keys::SelectedLevelID, index);
        profile().SetInt(keys::CurrentLevel, index);
    }
    // Kills every soldier on the field, as their damage receivers would report it.
    void KillAll() {
        for (GameObject* s : Soldiers()) {
            world.Destroy(s);
            ReportKill();
        }
        // Destroyed soldiers leave the world's lists with the next frame, so one frame passes
        // before a caller counts again.
        Frames(1);
    }
};

// --- rosters -----------------------------------------------------------------------------------

struct RosterCase {
    bool story, survival, freeMode;
    int level;
    int roster;
    // Story and free mode show kills against the roster, as in "0/5". Survival shows the fighters
    // left with the player among them: 39 enemies give "40".
    const char* counter;
};

class RosterTest : public SoloModeTest, public ::testing::WithParamInterface<RosterCase> {};

TEST_P(RosterTest, SizesTheRosterAndWritesTheCounters) {
    const RosterCase& c = GetParam();
    Level(c.level);
    BuildMission({.story = c.story, .survival = c.survival, .freeMode = c.freeMode});
    EXPECT_EQ(spawner->enemiesInSelectedLevel, c.roster);
    EXPECT_EQ(spawner->onHoldEnemies, c.roster);
    EXPECT_EQ(gm->totalInLevelEnemy, c.roster);
    EXPECT_EQ(spawner->enemyCounter->text, c.counter);
    // The label counts from one: index 10 reads "Level 11".
    EXPECT_EQ(spawner->LevelCounter->text, "Level " + std::to_string(c.level + 1));
    // The win label's estimate is for story and free mode; survival pays its own bonus.
    EXPECT_EQ(rewardLabel->text, c.survival ? "0" : std::to_string(c.level * 200 + 1000));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RosterTest,
    ::testing::Values(RosterCase{true, false, false, 0, 5, "0/5"}, RosterCase{true, false, false, 1, 7, "0/7"},
                      RosterCase{true, false, false, 2, 8, "0/8"}, RosterCase{true, false, false, 10, 20, "0/20"},
                      RosterCase{true, false, false, 16, 29, "0/29"}, RosterCase{false, true, false, 0, 39, "40"},
                      RosterCase{false, false, true, 0, 55010, "0/55010"}),
    [](const auto& p) {
        // Mode and level together must differ between rows, since GoogleTest refuses two cases of
        // one name.
        return CaseName(p.param.story ? "Story" : p.param.survival ? "Survival" : "Free", "Level", p.param.level);
    });

TEST_F(SoloModeTest, LateStoryLevelsDrawTheirRosterEachStart) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // A fresh world with its own seed repeats the start of the level. The roster is read
        // straight after Build, without a tick, so it must be drawn by then.
        World w(services.Make(seed));
        profile().SetInt(keys::SelectedLevelID, 17);
        GameObject* solo = nullptr;
        w.Build([&] {
            solo = &w.CreateObject("SoloMode");
            solo->AddComponent<SoloModeHandlerScript>().StoryMode = true;
        });
        int roster = solo->GetComponent<SoloModeHandlerScript>()->enemiesInSelectedLevel;
        EXPECT_GE(roster, 30);
        EXPECT_LE(roster, 39);
        seen.insert(roster);
    }
    // The range alone would also pass for a fixed roster; two different sizes among twelve seeds
    // show that it is drawn.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(SoloModeTest, FreeModeHidesTheLevelAndEnemyCounters) {
    BuildMission({.story = false, .freeMode = true});
    // The label is hidden through its parent, so the parent's own flag is the one to read.
    EXPECT_FALSE(spawner->LevelCounter->gameObject().parent()->activeSelf());
}

// --- waves -------------------------------------------------------------------------------------

TEST_F(SoloModeTest, EvenStoryLevelFliesTheFirstWaveInThenWavesArriveQuickly) {
    Level(0);
    BuildMission();
    // That makes 25.8 s, just short of 8 + 18 = 26; the next 0.4 s crosses it.
    Seconds(8.0f + 17.8f);  // ordered at 8 s, flown in 18 s later
    EXPECT_EQ(SoldierCount(), 0);
    Seconds(0.4f);
    EXPECT_EQ(SoldierCount(), 2);
    EXPECT_EQ(spawner->aliveEnemies, 2);
    EXPECT_EQ(gm->CurrentEnemies.size(), 2u);

    KillAll();  // the second kill orders the next wave
    EXPECT_EQ(SoldierCount(), 0);
    Seconds(1.8f);
    EXPECT_EQ(SoldierCount(), 0);
    Seconds(0.4f);
    EXPECT_EQ(SoldierCount(), 2);
    // Five in the roster less two waves of two leaves one.
    EXPECT_EQ(spawner->onHoldEnemies, 1);
}

TEST_F(SoloModeTest, OddLevelEnemiesArriveTwoSecondsAfterTheOrder) {
    Level(1);
    BuildMission();
    PassCountdown();
    // The order at 8 s plus 2 s of arrival makes 10 s, counted from the end of the countdown,
    // which holds game time still on odd levels.
    Seconds(9.8f);
    EXPECT_EQ(SoldierCount(), 0);
    Seconds(0.4f);
    EXPECT_EQ(SoldierCount(), 2);
}

TEST_F(SoloModeTest, LevelsTwoAndFiveOrderTheFirstWaveAfterSixteenSeconds) {
    for (int level : {2, 5}) {
        SCOPED_TRACE(level);
        World w(services.Make());
        profile().SetInt(keys::SelectedLevelID, level);
        SoloModeHandlerScript* s = nullptr;
        w.Build([&] {
            GameObject& solo = w.CreateObject("SoloMode");
            s = &solo.AddComponent<SoloModeHandlerScript>();
            s->StoryMode = true;
        });
        w.TickSeconds(15.9f);
        // The order shows in onHoldEnemies, which drops by a wave of two as soon as the wave is
        // ordered, so the test need not wait for soldiers to arrive.
        EXPECT_EQ(s->onHoldEnemies, s->enemiesInSelectedLevel);
        w.TickSeconds(0.2f);
        EXPECT_EQ(s->onHoldEnemies, s->enemiesInSelectedLevel - 2);
    }
}

TEST_F(SoloModeTest, NewEnvironmentCutSceneHoldsEnemiesForEightySeconds) {
    Level(14);
    profile().SetInt(keys::ApoStart, 1);
    BuildMission({.env = 0});
    // The order still comes at 8 s, but arrival takes 80 s instead of 18: nobody at 87.5 s, two
    // soldiers at 88.5 s.
    Seconds(8.0f + 79.5f);
    EXPECT_EQ(SoldierCount(), 0);
    Seconds(1.0f);
    EXPECT_EQ(SoldierCount(), 2);
}

TEST_F(SoloModeTest, WaveOrderedWithRosterUsedUpMarksAllSpawned) {
    Level(0);
    BuildMission();
    // One is less than a full wave of two, so the order takes what is left and must stop at 0, not
    // -1.
    spawner->onHoldEnemies = 1;
    spawner->SpawnEnemy();
    EXPECT_TRUE(spawner->allEnemiesSpawned);
    EXPECT_EQ(spawner->onHoldEnemies, 0);
    EXPECT_TRUE(log().Contains("Enemies Being All Spawned!"));
    spawner->SpawnEnemy();  // no further waves
    EXPECT_EQ(spawner->onHoldEnemies, 0);
}

TEST_F(SoloModeTest, MoreThanTwoAliveDropsTheRosterEntry) {
    Level(1);
    BuildMission();
    // The limit lies between these two calls: with three alive nobody is placed and the count
    // stays, with two alive one more still comes.
    spawner->aliveEnemies = 3;
    spawner->InstantiateEnemy();
    EXPECT_EQ(SoldierCount(), 0);
    EXPECT_EQ(spawner->aliveEnemies, 3);
    spawner->aliveEnemies = 2;
    spawner->InstantiateEnemy();
    EXPECT_EQ(SoldierCount(), 1);
}

// --- templates ---------------------------------------------------------------------------------

struct TemplateCase {
    // The rows sit on both sides of each change in environment 0, at 13/14 and 28/29. Environment
    // 1 keeps the rifleman at 14 and 29, so the level alone does not decide.
    int env, level;
    const char* expected;
};

class TemplateTest : public SoloModeTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateTest, PicksTheTemplateOfTheLevelTable) {
    Level(GetParam().level);
    BuildMission({.env = GetParam().env});
    for (int i = 0; i < 4; ++i) {
        // Keeps the limit on living enemies from turning a later spawn away; four equal results
        // show that the template does not vary from one spawn to the next.
        spawner->aliveEnemies = 0;
        spawner->InstantiateEnemy();
        ASSERT_TRUE(spawner->enemy);
        EXPECT_EQ(spawner->enemy->name, std::string(GetParam().expected) + "(Clone)");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TemplateTest,
                         ::testing::Values(TemplateCase{0, 13, "Rifleman"}, TemplateCase{0, 14, "Swat"},
                                           TemplateCase{0, 28, "Swat"}, TemplateCase{0, 29, "DeathSparrow"},
                                           TemplateCase{1, 29, "Rifleman"}, TemplateCase{1, 14, "Rifleman"}),
                         [](const auto& p) { return CaseName("Env", p.param.env, "Level", p.param.level); });

// --- spawn points ------------------------------------------------------------------------------

TEST_F(SoloModeTest, SpawnPointsNearThePlayerAreNeverChosen) {
    Level(1);
    // From the player at (1, 0, 1) the points lie about 2.2, 3.2, 39 and 1.4 away, so only the
    // third qualifies. Point names count from one.
    BuildMission({.enemyPoints = {{3, 0, 0}, {0, 0, 4}, {40, 0, 0}, {2, 0, 2}}});
    // With three of four points too near, forty draws would almost surely expose a missing
    // distance check.
    for (int i = 0; i < 40; ++i) {
        Ref<GameObject> p = spawner->GetRandomSpawnPoint();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name, "EnemySpawn3");
    }
    EXPECT_FALSE(log().Contains("using the farthest"));
}

TEST_F(SoloModeTest, AllSpawnPointsNearThePlayerFallBackToTheFarthest) {
    Level(1);
    // The distances are about 2.2, 7.1 and 1.4: even the second is too near, but it is the
    // farthest.
    BuildMission({.enemyPoints = {{3, 0, 0}, {0, 0, 8}, {2, 0, 2}}});
    Ref<GameObject> p = spawner->GetRandomSpawnPoint();  // must return, not draw for ever
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "EnemySpawn2");
    EXPECT_TRUE(log().Contains("using the farthest"));
}

TEST_F(SoloModeTest, NoSpawnPointsSpawnsNothingAndSaysSo) {
    Level(1);
    BuildMission({.enemyPoints = {}});
    // With an empty list there is no farthest point to fall back on either, so the call logs and
    // places nobody.
    spawner->InstantiateEnemy();
    EXPECT_EQ(SoldierCount(), 0);
    EXPECT_TRUE(log().Contains("no enemy spawn points"));
}

TEST_F(SoloModeTest, PlacesThePlayerOnAPlayerSpawnPoint) {
    BuildMission();
    EXPECT_EQ(player->transform().position(), Vector3(1, 0, 1));
    EXPECT_TRUE(log().Contains("Player pos Reseted!"));
}

}  // namespace
}  // namespace ft::test
