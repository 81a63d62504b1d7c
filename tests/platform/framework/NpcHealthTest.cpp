// The soldiers' kill report: its order, its rewards in each mode, and the final-shot hook.
#include <gtest/gtest.h>

#include "combat/weapons/SlowmoController.h"
#include "match/MatchFixture.h"
#include "platform/engine/Rigidbody.h"
#include "platform/framework/EnemyAiHealth.h"
#include "platform/framework/FinalKillShot.h"
#include "platform/framework/NpcHealth.h"
#include "progression/economy/Economy.h"

namespace ft::test {
namespace {

// Tests start the match first, then make a soldier and kill it, and read the score from the match
// and the lasting totals from the profile.
class KillReportTest : public MatchTest {
protected:
    // A soldier with `parts` ragdoll pieces under it.
    NpcHealth& Soldier(int parts = 2, bool enemy = true) {
        GameObject& o = world.CreateObject("Soldier");
        o.tag = "Flesh";
        // Away from the origin on purpose: the pickup check recognises the place of death by x 3.
        o.transform().SetPosition({3, 0, 4});
        for (int i = 0; i < parts; ++i) {
            auto& rb = world.CreateObject("Bone" + std::to_string(i), &o).AddComponent<Rigidbody>();
            rb.isKinematic = true;
        }
        auto& h = o.AddComponent<NpcHealth>();
        h.isEnemy = enemy;
        h.Friend = !enemy;
        return h;
    }
    // One blow of 500 is enough for any soldier made here, bosses included. The flag says whose
    // kill it is, which decides the reward and the streak in a team match.
    static void Kill(NpcHealth& h, bool fromPlayer = true) { h.ApplyDamage(500, {0, 0, 1}, {}, {}, fromPlayer, false); }
};

// One kill and what it must leave behind. `reward` is the match's own tally while `coins` is what
// the profile holds right after the kill, so the two can differ: a team match shows 100 and 0.
struct RewardCase {
    const char* name;
    MatchMode mode;
    bool enemy, boss, fromPlayer;
    int reward, coins, totalKills, playerPoints, enemyPoints, streak;
};

class KillRewardTest : public KillReportTest, public ::testing::WithParamInterface<RewardCase> {};

// Each case makes a single kill in a newly started match, so the expected values are the whole
// effect of that kill.
TEST_P(KillRewardTest, RewardsByMode) {
    const RewardCase c = GetParam();
    StartMatch(c.mode);
    NpcHealth& h = Soldier(2, c.enemy);
    h.isBoss = c.boss;
    Kill(h, c.fromPlayer);
    EXPECT_EQ(gm->reward, c.reward);
    EXPECT_EQ(profile().GetInt(keys::Coins), c.coins);
    EXPECT_EQ(profile().GetInt(keys::TotalKills), c.totalKills);
    EXPECT_EQ(gm->playerPoints, c.playerPoints);
    EXPECT_EQ(gm->enemyPoints, c.enemyPoints);
    EXPECT_EQ(gm->killStreakCount, c.streak);
}

// A boss is worth 1000 and a plain enemy 100, and free mode adds 100 to either, giving 1100 and
// 200. In a team match the side scores whoever fired, but an ally's kill brings the player no
// reward and no streak, and a lost ally gives the enemy the point. A survival boss pays even when
// the player did not kill it.
INSTANTIATE_TEST_SUITE_P(
    Modes, KillRewardTest,
    // Free mode pays its own rate at once; story and survival pay the kill's reward as it falls.
    ::testing::Values(RewardCase{"FreeEnemy", MatchMode::Free, true, false, true, 200, economy::kFreeModeKillCoins, 1, 0, 0, 1},
                      RewardCase{"FreeBoss", MatchMode::Free, true, true, true, 1100, economy::kFreeModeKillCoins, 1, 0, 0, 1},
                      RewardCase{"StoryEnemy", MatchMode::Story, true, false, true, 100, 100, 1, 0, 0, 0},
                      RewardCase{"StoryBoss", MatchMode::Story, true, true, true, 1000, 1000, 1, 0, 0, 0},
                      RewardCase{"SurvivalBoss", MatchMode::Survival, true, true, false, 1000, 1000, 1, 0, 0, 0},
                      RewardCase{"TdmByPlayer", MatchMode::Tdm, true, false, true, 100, 0, 1, 1, 0, 1},
                      RewardCase{"TdmByAlly", MatchMode::Tdm, true, false, false, 0, 0, 1, 1, 0, 0},
                      RewardCase{"TdmAllyLost", MatchMode::Tdm, false, false, false, 0, 0, 0, 0, 1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(KillReportTest, ReportsOnceAndInOrder) {
    StartMatch(MatchMode::Story);
    NpcHealth& h = Soldier(2);
    // These starting values are all wrong answers, so the test also fails if the death event never
    // comes.
    int killedAtDeathEvent = -1, rewardAtDeathEvent = -1;
    bool pickupAtDeathEvent = true;
    h.onDeath.push_back([&](NpcHealth&) {
        killedAtDeathEvent = gm->totalKilledEnemies;
        rewardAtDeathEvent = gm->reward;
        pickupAtDeathEvent = IsShown(gm->weaponPickUp);
    });
    // The handle turns false once the object is destroyed, while `h` would dangle; after the frame
    // below only the handle may be used.
    Ref<GameObject> soldier = &h.gameObject();
    Kill(h);
    // The death event comes before the score; the ragdoll body is counted and removed last.
    EXPECT_EQ(killedAtDeathEvent, 0);
    EXPECT_EQ(rewardAtDeathEvent, 0);
    EXPECT_FALSE(pickupAtDeathEvent);
    EXPECT_EQ(gm->totalKilledEnemies, 1);
    EXPECT_EQ(gm->reward, 100);
    EXPECT_TRUE(IsShown(gm->weaponPickUp));
    EXPECT_FLOAT_EQ(gm->weaponPickHolder->transform().position().x, 3.0f);
    EXPECT_EQ(profile().GetInt(keys::KillCount), 1);  // every enemy kill in a spawner's scene

    // The body is still there until the frame ends, so a second blow can land on it. It must pay
    // nothing: the reward stays at 100 and the total at 1.
    Kill(h);
    EXPECT_EQ(gm->reward, 100);
    EXPECT_EQ(profile().GetInt(keys::TotalKills), 1);
    Frames(1);
    EXPECT_FALSE(soldier);
}

// The reverse of the order above: with `sloMoDeath` set, the handler already sees a count of 1
// where a plain soldier's handler sees 0. The count must still not rise again afterwards.
TEST_F(KillReportTest, SlowMotionSoldierIsCountedBeforeItsDeathEventWithTheKillCount) {
    StartMatch(MatchMode::Story);
    NpcHealth& h = Soldier(0);
    h.sloMoDeath = true;
    int killedAtDeathEvent = -1;
    h.onDeath.push_back([&](NpcHealth&) { killedAtDeathEvent = gm->totalKilledEnemies; });
    Kill(h);
    EXPECT_EQ(killedAtDeathEvent, 1);
    EXPECT_EQ(gm->totalKilledEnemies, 1);
    EXPECT_EQ(profile().GetInt(keys::KillCount), 1);
    EXPECT_TRUE(h.ragdollActive);
}

// The final shot needs several things together: a slow-motion soldier, the last enemy alive, no
// power selected and no blade in hand. The test sets each one itself and does not rely on what the
// match starts with.
TEST_F(KillReportTest, LastEnemyWithPlainFireStartsTheFinalShotAndStays) {
    StartMatch(MatchMode::Story);
    FinalKillShot* shot = scene.aids.finalShot;  // the mission's own "BulletSpawn" rig
    ASSERT_TRUE(shot);
    ASSERT_FALSE(shot->enabled());
    NpcHealth& h = Soldier(2);
    h.sloMoDeath = true;
    // The shot takes the head as its target, not the soldier's root.
    GameObject& head = world.CreateObject("Head", &h.gameObject());
    h.headObject = &head;
    gm->AliveEnemies = 1;
    profile().SetInt(keys::SelectedPower, 0);
    profile().SetInt(keys::MeelePower, 0);  // a gun in hand, not the bare hands
    Ref<GameObject> soldier = &h.gameObject();
    Kill(h);
    EXPECT_TRUE(shot->enabled());
    EXPECT_EQ(shot->Enemy.get(), &head);
    EXPECT_EQ(gm->totalKilledEnemies, 1);
    EXPECT_EQ(profile().GetInt(keys::KillCount), 1);  // counted once, as the final shot starts
    Frames(1);
    EXPECT_TRUE(soldier);  // the body waits for the bullet
}

TEST_F(KillReportTest, FinalShotNeedsPlainFireAndTheRigElseTheSoldierDies) {
    StartMatch(MatchMode::Story);
    NpcHealth& h = Soldier(2);
    h.sloMoDeath = true;
    gm->AliveEnemies = 1;
    profile().SetInt(keys::SelectedPower, 0);  // but no "BulletSpawn" in the scene
    Ref<GameObject> soldier = &h.gameObject();
    Kill(h);
    EXPECT_EQ(gm->totalKilledEnemies, 1);
    Frames(1);
    EXPECT_FALSE(soldier);
}

// The first 60 leaves the soldier alive, the second kills it and the third hits a dead one, so 100
// is paid exactly once. This kind of soldier never adds to the match's count of killed enemies.
TEST_F(KillReportTest, EnemyAiSoldierReportsOnceWithoutTheEnemyCounter) {
    StartMatch(MatchMode::Story);
    auto& h = world.CreateObject("AiSoldier").AddComponent<EnemyAiHealth>();
    h.ApplyDamage(60);
    EXPECT_EQ(gm->reward, 0);
    h.ApplyDamage(60);
    h.ApplyDamage(60);
    EXPECT_EQ(gm->reward, 100);
    EXPECT_EQ(profile().GetInt(keys::Coins), 100);
    EXPECT_EQ(profile().GetInt(keys::TotalKills), 1);
    EXPECT_EQ(gm->totalKilledEnemies, 0);
}

// The same kill that pays 100 in a story mission pays nothing here, neither to the match nor to
// the profile; only the total of kills goes up.
TEST_F(KillReportTest, EnemyAiSoldierInATeamMatchOnlyCountsTheLifetimeTotal) {
    StartMatch(MatchMode::Tdm);
    auto& h = world.CreateObject("AiSoldier").AddComponent<EnemyAiHealth>();
    h.ApplyDamage(500);
    EXPECT_EQ(gm->reward, 0);
    EXPECT_EQ(profile().GetInt(keys::Coins), 0);
    EXPECT_EQ(profile().GetInt(keys::TotalKills), 1);
}

}  // namespace
}  // namespace ft::test
