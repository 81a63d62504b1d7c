// The shipped story mission ("GamePlayLevelBased", built by the scene kit) as a player meets it:
// the level and map it knows, the kill statistics, how a mission is decided and saved, the next
// level, and how the waves arrive.
#include <algorithm>
#include <set>

#include "ShippedSceneFixture.h"
#include "combat/soldiers/LocationDamage.h"
#include "content/Scenes.h"
#include "content/SequenceTable.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "match/timing/Timer.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Ui.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

using GamePlayLevelBasedTest = ShippedSceneTest;

TEST_F(GamePlayLevelBasedTest, TheControllerKnowsItsLevelAndMapAndRanksThatLevel) {
    profile().SetInt(keys::CurrentMap, 0);
    Enter(3);
    EXPECT_EQ(gm->levelNo, 3);
    EXPECT_EQ(gm->mapNo, 0);
    StartPlay();
    body->ApplyDamage(1e6f);  // the player falls: game over
    Seconds(3.0f);
    EXPECT_TRUE(profile().HasKey(keys::Rank(4)));
    EXPECT_FALSE(profile().HasKey(keys::Rank(1)));
}

TEST_F(GamePlayLevelBasedTest, EveryEnemyKillCountsOnceInTheStatistics) {
    Enter(0);
    StartPlay();
    ASSERT_TRUE(KillUntil(3));
    Seconds(1.0f);
    EXPECT_EQ(profile().GetInt(keys::KillCount), 3);
    EXPECT_EQ(profile().GetInt(keys::TotalKills), 3);
}

TEST_F(GamePlayLevelBasedTest, TheWinIsSavedWhenDecidedAndTheWinScreenCountsUpToTheNewTotal) {
    profile().SetInt(keys::Coins, 500);
    Enter(0);
    StartPlay();
    ASSERT_TRUE(KillUntil(5));
    // The frame of the last kill: nothing shown yet, everything saved: the five kills and the bonus.
    const int kills = 500 + 5 * economy::kKillCoins, won = kills + economy::LevelBonus(0);
    EXPECT_FALSE(ui->VictoryBand->activeSelf());
    EXPECT_EQ(profile().GetInt(keys::Coins), won);
    EXPECT_EQ(profile().GetInt(keys::AdditionalCoins), economy::LevelBonus(0));
    EXPECT_EQ(profile().GetInt(keys::UnlockedLevels(0)), 1);
    EXPECT_EQ(profile().GetInt(keys::Env_1), 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), 0);  // still the level played

    // The clock stops at the decision; the band and the win screen come at their times.
    Text* clock = Label("Timer");
    ASSERT_TRUE(clock);
    const std::string shown = clock->text;
    ASSERT_TRUE(TickUntil([&] { return ui->VictoryBand->activeSelf(); }, 3.0f + content::kVictoryDanceSeconds));
    EXPECT_EQ(clock->text, shown);
    ASSERT_TRUE(TickUntil([&] { return ui->WinDialouge->activeSelf(); }, 5.0f));
    EXPECT_EQ(profile().GetInt(keys::Coins), won);  // paid once
    Text* total = world.Find("TotalCoins")->GetComponent<Text>();
    Frames(1);
    EXPECT_EQ(total->text, std::to_string(kills));  // the count-up runs over the bonus
    ASSERT_TRUE(TickUntil([&] { return total->text == std::to_string(won); }, 10.0f));
    EXPECT_EQ(Label("LevelReward")->text, std::to_string(economy::LevelBonus(0)));
    EXPECT_EQ(clock->text, shown);
}

// The bonus comes with a level's first win: a replay pays its kills as any mission does.
TEST_F(GamePlayLevelBasedTest, AReplayOfALevelWonBeforePaysItsKillsAndNoBonus) {
    profile().SetInt(keys::Coins, 500);
    Enter(0);
    profile().SetInt(keys::Env_1, 3);  // levels 1 to 3 were won before
    StartPlay();
    ASSERT_TRUE(KillUntil(5));
    ASSERT_TRUE(TickUntil([&] { return ui->WinDialouge->activeSelf(); }, 10.0f + content::kVictoryDanceSeconds));
    EXPECT_EQ(profile().GetInt(keys::Coins), 500 + 5 * economy::kKillCoins);
    EXPECT_EQ(profile().GetInt(keys::AdditionalCoins), 0);
    EXPECT_EQ(Label("LevelReward")->text, "0");
    EXPECT_EQ(profile().GetInt(keys::Env_1), 3);
}

TEST_F(GamePlayLevelBasedTest, AKillAfterTimeUpLosesWithNoBonusAndNoUnlock) {
    profile().SetInt(keys::Coins, 500);
    Enter(0);
    StartPlay();
    ASSERT_TRUE(KillUntil(4));
    ASSERT_TRUE(TickUntil([&] { return !LiveSoldiers().empty(); }, 60.0f));  // the last enemy is here
    Timer* timer = gm->GetComponent<Timer>();
    timer->StartTimer(0.05f);  // the clock is about to run out
    ASSERT_TRUE(TickUntil([&] { return timer->stop; }, 1.0f));
    Frames(1);
    Shoot(*LiveSoldiers().front());  // the last kill, just after 00:00
    EXPECT_EQ(gm->totalKilledEnemies, 5);
    Seconds(3.5f);
    EXPECT_TRUE(ui->LoseDialouge->activeSelf());
    world.time().timeScale = 1.0f;
    Seconds(6.0f);
    EXPECT_FALSE(ui->VictoryBand->activeSelf());
    EXPECT_FALSE(ui->WinDialouge->activeSelf());
    EXPECT_EQ(profile().GetInt(keys::Coins), 500 + 5 * economy::kKillCoins);  // the kills, no bonus
    EXPECT_EQ(Label("LoseReward")->text, std::to_string(5 * economy::kKillCoins));  // as the lose screen says
    EXPECT_EQ(profile().GetInt(keys::UnlockedLevels(0)), 0);
    EXPECT_EQ(profile().GetInt(keys::Env_1), 0);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Fail, "War ZoneLevel1Fail"));
    EXPECT_FALSE(analytics().Sent(ProgressionStatus::Complete, "War ZoneLevel1Complete"));
}

TEST_F(GamePlayLevelBasedTest, NextAfterAWinPlaysTheNextLevelUnderItsOwnNumber) {
    Enter(0);
    StartPlay();
    ASSERT_TRUE(KillUntil(5));
    ASSERT_TRUE(TickUntil([&] { return ui->WinDialouge->activeSelf(); }, 10.0f + content::kVictoryDanceSeconds));
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "War ZoneLevel1Complete"));
    GameObject* next = ui->Next.get();
    ASSERT_TRUE(TickUntil([&] { return next->activeInHierarchy(); }, 2.0f));
    ASSERT_TRUE(next->GetComponent<Button>()->Press());
    EXPECT_EQ(profile().GetInt(keys::SelectedLevelID), 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), 1);
    ASSERT_TRUE(TickUntil([&] { return analytics().Sent(ProgressionStatus::Start, "War ZoneLevel2Start"); }, 10.0f));
    EXPECT_FALSE(analytics().Sent(ProgressionStatus::Start, "War ZoneLevel3Start"));
    gm = GameManager::instance.get();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->levelNo, 1);
}

TEST_F(GamePlayLevelBasedTest, SurvivalCountsEveryFighterNotYetKilledFromTheStart) {
    profile().SetInt(keys::CurrentMap, 2);
    Enter(0, "GamePlayLevelBased2");
    EXPECT_EQ(gm->AliveEnemies, spawner->enemiesInSelectedLevel);
    EXPECT_EQ(gm->AliveEnemies, 39);
    const int coins = profile().GetInt(keys::Coins);
    body->ApplyDamage(1e6f);  // falls before the first kill: far from the last twelve
    Seconds(3.0f);
    EXPECT_EQ(profile().GetInt(keys::Coins), coins);
}

TEST_F(GamePlayLevelBasedTest, TheEnemiesOfAWaveTakeDistinctSpawnPoints) {
    // Three plays of the last odd level: 25 enemies each, two at a time, each wave 2 s after the last.
    for (int play = 0; play < 3; ++play) {
        SCOPED_TRACE(play);
        Enter(13);
        StartPlay();
        body->invulnerable = true;
        size_t seen = 0;
        int waves = 0;
        ASSERT_TRUE(TickUntil(
            [&] {
                std::vector<Vector3> arrived;
                for (; seen < gm->CurrentEnemies.size(); ++seen)
                    if (auto& e = gm->CurrentEnemies[seen]) arrived.push_back(e->transform().position());
                if (arrived.size() >= 2) {
                    ++waves;
                    for (size_t i = 1; i < arrived.size(); ++i) EXPECT_GT(Vector3::Distance(arrived[0], arrived[i]), 1.0f);
                }
                for (NpcHealth* h : LiveSoldiers()) Shoot(*h);  // the next wave comes when this one is down
                return waves >= 12;
            },
            200.0f));
    }
}

TEST_F(GamePlayLevelBasedTest, TwoSoldiersOnOneSpotStepApart) {
    Enter(0);
    GameObject* rifleman = spawner->enemies.front().get();
    ASSERT_TRUE(rifleman);
    GameObject& a = world.Instantiate(*rifleman, {0, 0, 10}, {});
    GameObject& b = world.Instantiate(*rifleman, {0, 0, 10}, {});
    Seconds(2.0f);
    Vector3 d = a.transform().position() - b.transform().position();
    d.y = 0;
    EXPECT_GE(d.magnitude(), 0.9f);
}

}  // namespace
}  // namespace ft::test
