// The story maps as the built scenes play them: map 0 moving on to its second environment, the
// other maps' flags, analytics names and unlocks, and the level table's climb in difficulty.
#include <string>

#include "ShippedSceneFixture.h"
#include "content/LevelTable.h"
#include "content/SoldierKinds.h"
#include "platform/engine/Ui.h"

namespace ft::test {
namespace {

using StoryMapsTest = ShippedSceneTest;

// Level indices count from zero, so level 14 is entered as 13 and the level after it is 14. The
// test follows one profile through the win, the Next button and the scene change.
TEST_F(StoryMapsTest, WinningLevel14AndPressingNextOpensTheSecondEnvironmentWithItsCutSceneAndGun3) {
    Enter(13);
    StartPlay();
    ASSERT_TRUE(KillUntil(spawner->enemiesInSelectedLevel));
    ASSERT_TRUE(TickUntil([&] { return ui->WinDialouge->activeSelf() && ui->Next->activeInHierarchy(); }, 15.0f));
    ASSERT_TRUE(ui->Next->GetComponent<Button>()->Press());
    ASSERT_TRUE(TickUntil([&] { return world.activeScene().name == "GamePlayLevelBased4"; }, 15.0f));
    EXPECT_EQ(profile().GetInt(keys::SelectedLevelID), 14);
    EXPECT_EQ(profile().GetInt(keys::ApoStart), 1);
    // Enter gave the profile only guns 1 and 2 with gun 2 chosen, so both gun values here must
    // come from the move to the new environment.
    EXPECT_EQ(profile().GetInt(keys::Gun(3)), 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 3);
    Frames(2);
    // The fixture's pointers were taken from the scene just left; they must be fetched again
    // before gm is read.
    Attach();
    EXPECT_EQ(gm->levelNo, 14);
    EXPECT_TRUE(gm->isFort);
    EXPECT_EQ(gm->selectedEnv, 0);  // map 0's own rosters: SWAT from here on
    ASSERT_TRUE(gm->NewEnvCutScene);
    EXPECT_TRUE(gm->NewEnvCutScene->activeInHierarchy());
    EXPECT_TRUE(world.Find("ConcreteDepot"));  // the town's edge, not the yard
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, "War ZoneLevel15Start"));
}

TEST_F(StoryMapsTest, EachMapPlaysUnderItsOwnNameAndAWinUnlocksItsNextLevel) {
    struct Case {
        const char* scene;
        int map;
        int level;
        const char* unlockKey;
        const char* name;  // analytics prefix
        const char* kind;  // every enemy of the level's waves
    };
    // Index 15 lies past map 0's change of scene at 14, so that row plays in the second
    // environment.
    const Case cases[] = {
        {"GamePlayLevelBased4", 0, 15, keys::Env_1, "War ZoneLevel", "Swat"},
        {"GamePlayLevelBased1", 1, 0, keys::Env_2, "Arabian CityLevel", "Rifleman"},
        {"GamePlayLevelBased3", 3, 0, keys::China, "China TownLevel", "Rifleman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        analytics().Clear();
        // Enter writes Env_1 and UnlockedLevels but not the flags of the other maps, so the map's
        // own flag is set here to the level about to be played.
        profile().SetInt(c.unlockKey, c.level);
        Enter(c.level, c.scene, c.map);
        EXPECT_EQ(gm->isFort, c.map == 0);
        EXPECT_EQ(gm->isArabianCity, c.map == 1);
        EXPECT_EQ(gm->isChinaTown, c.map == 3);
        // Names carry the level counted from one: index 15 reports "War ZoneLevel16Start".
        const std::string n = std::to_string(c.level + 1);
        EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, c.name + n + "Start"));
        StartPlay();
        ASSERT_TRUE(KillUntil(spawner->enemiesInSelectedLevel));
        for (auto& e : gm->CurrentEnemies)
            if (e) {
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test and a name may carry a suffix.
                EXPECT_EQ(e->name.rfind(c.kind, 0), 0u) << e->name;
            }
        ASSERT_TRUE(TickUntil([&] { return analytics().Sent(ProgressionStatus::Complete, c.name + n + "Complete"); }, 10.0f));
        Seconds(6.0f);  // the band, then the tally
        // The level played was the newest one unlocked, so the win moves both values on by one, 15
        // to 16 or 0 to 1.
        EXPECT_EQ(profile().GetInt(c.unlockKey), c.level + 1);
        EXPECT_EQ(profile().GetInt(keys::UnlockedLevels(c.map)), c.level + 1);
    }
}

TEST(LevelTableTest, EveryStoryMapHasFortyLevelsThatOnlyGetHarder) {
    for (int map : {0, 1, 3}) {
        SCOPED_TRACE(map);
        const auto& rows = content::StoryLevels(map);
        ASSERT_EQ(rows.size(), 40u);
        // Starting values that let the first row pass each comparison.
        float lastPerEnemy = 1e9f, lastElite = 0;
        int lastRoster = 0;
        for (const content::LevelSpec& l : rows) {
            EXPECT_FALSE(l.missionText.empty());
            EXPECT_GE(l.roster, lastRoster);
            // Time allowed per enemy: 120 for 10 enemies gives 12, and the next level may give 12
            // or less.
            const float perEnemy = l.timeLimit / static_cast<float>(l.roster);
            EXPECT_LE(perEnemy, lastPerEnemy) << l.index;
            float elite = 0;
            for (const std::string& k : l.soldiers) {
                EXPECT_EQ(content::SoldierKind(k).name, k) << "unknown kind at level index " << l.index;
                // Adds up the share of entries other than Rifleman: one in a list of four gives
                // 0.25. Equal neighbours pass, a drop fails.
                elite += k == "Rifleman" ? 0.0f : 1.0f / static_cast<float>(l.soldiers.size());
            }
            EXPECT_GE(elite, lastElite) << l.index;
            lastRoster = l.roster;
            lastPerEnemy = perEnemy;
            lastElite = elite;
        }
    }
    // Map 2 has no story levels, which is why the loop leaves it out.
    EXPECT_TRUE(content::StoryLevels(2).empty());
    EXPECT_EQ(content::StoryScene(0, 13), "GamePlayLevelBased");
    EXPECT_EQ(content::StoryScene(0, 14), "GamePlayLevelBased4");
}

}  // namespace
}  // namespace ft::test
