// Scoring: streaks, the free-mode streak panel, team-deathmatch points and decision, headshots
// and the lifetime totals.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "match/MatchFixture.h"
#include "platform/framework/NpcHealth.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/store/StoreTestSupport.h"

namespace ft::test {
namespace {

using ScoringTest = MatchTest;

// The badge counts as visible only if the label's object and its parent are both switched on, so
// the label must have a parent.
bool BadgeShown(GameManager& g) {
    return g.killStreakText->gameObject().activeSelf() && g.killStreakText->gameObject().parent()->activeSelf();
}

TEST_F(ScoringTest, StreakBadgeFromTheThirdKill) {
    StartMatch(MatchMode::Tdm);
    gm->AddKillStreak();
    gm->AddKillStreak();
    EXPECT_FALSE(BadgeShown(*gm));
    gm->AddKillStreak();
    EXPECT_TRUE(BadgeShown(*gm));
    EXPECT_EQ(gm->killStreakText->text, "3");
}

TEST_F(ScoringTest, FreeModeTwentiethKillShowsTheNoticeOnce) {
    StartMatch(MatchMode::Free);
    for (int i = 0; i < 19; ++i) gm->AddKillStreak();
    EXPECT_FALSE(IsShown(gm->adsPanel));
    gm->AddKillStreak();
    EXPECT_TRUE(IsShown(gm->adsPanel));
    EXPECT_EQ(gm->playerStreak->text, "20");
    EXPECT_EQ(gm->totalReward->text, "4000");
    // Hidden by hand, so that a notice shown again by kill 21 would be seen.
    Hide(gm->adsPanel);
    gm->AddKillStreak();
    EXPECT_FALSE(IsShown(gm->adsPanel));
}

TEST_F(ScoringTest, AdvertNoticeOnlyInFreeMode) {
    StartMatch(MatchMode::Tdm);
    for (int i = 0; i < 20; ++i) gm->AddKillStreak();
    EXPECT_FALSE(IsShown(gm->adsPanel));
    EXPECT_EQ(gm->playerStreak->text, "");
}

struct StampCase {
    int streak;
    int stampShown;
    int bestAfter;
};

class StampTest : public MatchTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(StampTest, StampsAgainstAStoredBestOfTen) {
    const StampCase c = GetParam();
    profile().SetInt(keys::killstreak, 10);
    StartMatch(MatchMode::Free);
    for (int i = 0; i < c.streak; ++i) gm->AddKillStreak();
    // The streak climbs one kill at a time, so another stamp may have been up on the way; exactly
    // one of the three may be left showing at the end.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IsShown(gm->stamp[i]), i == c.stampShown) << "stamp " << i;
    EXPECT_EQ(profile().GetInt(keys::killstreak), c.bestAfter);
    if (c.streak > 10) {
        EXPECT_EQ(gm->bestStreak->text, std::to_string(c.bestAfter));
    }
}

// Against a best of 10, 7 kills show stamp 2; 10 kills equal the best and show stamp 1 without
// changing it; 11 kills also show stamp 1 and store 11.
INSTANTIATE_TEST_SUITE_P(Streaks, StampTest, ::testing::Values(StampCase{7, 2, 10}, StampCase{10, 1, 10}, StampCase{11, 1, 11}),
                         [](const auto& p) { return CaseName("Streak", p.param.streak); });

TEST_F(ScoringTest, MissingStampsAreSkipped) {
    // The kill below needs a stamp beyond the single one kept. That is logged and skipped, and the
    // streak still counts.
    StartMatch(MatchMode::Free, [](GameManager& g) { g.stamp.resize(1); });
    gm->AddKillStreak();
    EXPECT_TRUE(log().Contains("stamp"));
    EXPECT_EQ(gm->killStreakCount, 1);
}

// A soldier of either side, killed by whoever `fromPlayer` says.
NpcHealth& Soldier(World& world, bool enemy) {
    GameObject& o = world.CreateObject(enemy ? "Enemy" : "Friend");
    auto& h = o.AddComponent<NpcHealth>();
    h.isEnemy = enemy;
    h.Friend = !enemy;
    return h;
}

// The one hit has to be fatal, as the point comes from the soldier's own death and not from a
// direct call to the controller.
void Kill(NpcHealth& h, bool fromPlayer) { h.ApplyDamage(1000, {0, 0, 1}, {}, {}, fromPlayer, false); }

TEST_F(ScoringTest, AlliesKillAt49AllWinsForThePlayersTeam) {
    profile().SetInt(keys::DifficulltyLevel, 0);
    StartMatch(MatchMode::Tdm);
    // Both sides are one short of the easy target of 50, so the next point decides the match, and
    // a death credited to the wrong side would name the wrong winner.
    gm->playerPoints = gm->enemyPoints = 49;
    Kill(Soldier(world, true), /*fromPlayer=*/false);
    EXPECT_TRUE(gm->tdmDecided());
    EXPECT_EQ(gm->playerPoints, 50);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "TDM Easy Win"));
    EXPECT_FALSE(analytics().Sent(ProgressionStatus::Fail, "TDM Easy Lose"));
    EXPECT_EQ(profile().GetInt(keys::Coins), 3000);
}

TEST_F(ScoringTest, PlayersTeamWinsWhenBothReachTheTargetInOneCall) {
    profile().SetInt(keys::DifficulltyLevel, 2);
    StartMatch(MatchMode::Tdm);
    gm->playerPoints = 70;
    gm->enemyPoints = 70;
    // Both sides already stand at the hard target of 70, so the check has to favour the player's
    // team and send a single result.
    gm->CheckTDMScore();
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "TDM Hard Win"));
    EXPECT_FALSE(analytics().Sent(ProgressionStatus::Fail, "TDM Hard Lose"));
}

TEST_F(ScoringTest, PlayerDeathResetsTheStreakAndScoresForTheEnemy) {
    StartMatch(MatchMode::Tdm);
    for (int i = 0; i < 4; ++i) gm->AddKillStreak();
    ASSERT_TRUE(BadgeShown(*gm));
    gm->PlayerDeathAddEnemyPoints();
    EXPECT_EQ(gm->killStreakCount, 0);
    EXPECT_FALSE(BadgeShown(*gm));
    EXPECT_EQ(gm->enemyPoints, 1);
    EXPECT_EQ(gm->enemyPointsText->text, "1");
    EXPECT_EQ(gm->playerDeathsCount, 1);
}

TEST_F(ScoringTest, PointsAfterTheDecisionChangeLabelsOnly) {
    profile().SetInt(keys::DifficulltyLevel, 1);
    StartMatch(MatchMode::Tdm);
    gm->enemyPoints = 59;
    gm->AddEnemyPoints();  // the enemy wins
    ASSERT_TRUE(analytics().Sent(ProgressionStatus::Fail, "TDM Medium Lose"));
    // Taken after the decision. The calls below must leave the number of events unchanged, even
    // though 59 + 1 brings the player's team to the target of 60 as well.
    const size_t events = analytics().Events().size();
    gm->playerPoints = 59;
    gm->AddPlayerPoints();
    gm->AddEnemyPoints();
    EXPECT_EQ(gm->playerPointsText->text, "60");
    EXPECT_EQ(gm->enemyPointsText->text, "61");
    EXPECT_EQ(analytics().Events().size(), events);
    EXPECT_EQ(profile().GetInt(keys::Coins), 0);
}

TEST_F(ScoringTest, PointsFreeASquadPlace) {
    StartMatch(MatchMode::Tdm);
    gm->nPCSpawnerEnemy->spawnedMembers = 4;
    gm->nPCSpawnerFriend->spawnedMembers = 4;
    gm->AddPlayerPoints();
    // A point for one side stands for a death on the other, so it is the other side's squad that
    // drops from 4 to 3.
    EXPECT_EQ(gm->nPCSpawnerEnemy->spawnedMembers, 3);
    gm->AddEnemyPoints();
    EXPECT_EQ(gm->nPCSpawnerFriend->spawnedMembers, 3);
}

TEST_F(ScoringTest, HeadshotEffectStaysUpAfterTheLatestHeadshot) {
    StartMatch(MatchMode::Tdm);
    gm->AddHeadshots();
    Seconds(1.0f);
    // Both headshot calls share one effect but keep separate counters. This call must push back
    // the first one's hide: the effect lasts between 1 s and 1.6 s after a headshot, so the first
    // hide would otherwise fall before the check at 2 s.
    gm->AddHeadshotsLevelBased();
    Seconds(1.0f);  // 2 s after the first, 1 s after the second
    EXPECT_TRUE(IsShown(gm->headshotEffect));
    Seconds(0.6f);
    EXPECT_FALSE(IsShown(gm->headshotEffect));
    EXPECT_EQ(gm->headshots, 1);
    EXPECT_EQ(gm->headshotLvlBased, 1);
}

TEST_F(ScoringTest, RankIsStoredForTheLevelAtGameOver) {
    profile().SetInt(keys::CurrentLevel, 3);  // the controller reads its level when it wakes
    StartMatch(MatchMode::Survival);
    gm->Ranktxt = 9;
    gm->ShowRank();
    // The rank's key is one above the stored level: CurrentLevel 3 goes to Rank(4).
    EXPECT_EQ(profile().GetInt(keys::Rank(4)), 9);
    EXPECT_EQ(profile().GetInt(keys::ShowRank), 1);
}

TEST_F(ScoringTest, LifetimeTotalsAreOnDiskAtOnce) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    TestServices sqlServices;
    auto store = std::make_shared<SqliteProfileStore>(path, *sqlServices.log);
    WorldServices s = sqlServices.Make();
    // The store is swapped in before the world is made, and this world is separate from the
    // fixture's, so the controller writes to a real database file.
    s.profile = store;
    World sqlWorld(s);
    GameManager* g = nullptr;
    // The controller stands alone here, with no labels or screens assigned, so adding to the
    // totals must not depend on them.
    sqlWorld.Build([&] { g = &sqlWorld.CreateObject("GameManager").AddComponent<GameManager>(); });

    g->AddKillToProfileStore();
    g->AddHeadshotsToProfileStore();
    g->AddKillToProfileStore();

    // A second reader of the same file, before any frame has ended: the saves are already there.
    LogSink readerLog;
    SqliteProfileStore reader(path, readerLog, ProfileAccess::Read);  // a second look while the game holds the file
    EXPECT_EQ(reader.GetInt(keys::TotalKills), 2);
    EXPECT_EQ(reader.GetInt(keys::TotalHeadshots), 1);
}

}  // namespace
}  // namespace ft::test
