// Free mode as the built scene plays it: enemies never run out, every kill pays, the streak
// panel, its stamps and the best streak, the advert notice at twenty, and a commander now and then.
#include <string>

#include "ShippedSceneFixture.h"
#include "platform/engine/Ui.h"
#include "progression/economy/Economy.h"

namespace ft::test {
namespace {

class FreeModeTest : public ShippedSceneTest {
protected:
    void EnterFreeMode(int bestStreak) {
        profile().SetInt(keys::killstreak, bestStreak);
        profile().SetInt(keys::Coins, 0);
        profile().SetInt(keys::FreeMode, 1);
        Enter(0, "GamePlayFree", 0);
        StartPlay();
        body->invulnerable = true;
    }
    bool Shown(const char* name) {
        GameObject* o = world.Find(name);
        return o && o->activeInHierarchy();
    }
    // One kill at a time, as each soldier arrives; returns the soldier's reward to the match.
    int KillOne() {
        const int before = gm->reward;
        const int kills = gm->totalKilledEnemies;
        EXPECT_TRUE(TickUntil(
            [&] {
                for (NpcHealth* h : LiveSoldiers()) {
                    Shoot(*h);
                    break;
                }
                return gm->totalKilledEnemies > kills;
            },
            60.0f));
        return gm->reward - before;
    }
};

TEST_F(FreeModeTest, TheStreakPanelStampsEachKillAgainstTheBestStreak) {
    EnterFreeMode(3);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, "FreeMode Start"));
    EXPECT_EQ(Label("BestStreak")->text, "3");
    EXPECT_FALSE(Shown("KillsBox"));  // no roster to count in free mode
    EXPECT_TRUE(Shown("HUD"));
    struct Step {
        int streak;
        int stamp;  // the stamp shown
        const char* best;
    };
    const Step steps[] = {{1, 2, "3"}, {2, 2, "3"}, {3, 1, "3"}, {4, 1, "4"}, {5, 1, "5"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.streak);
        KillOne();
        EXPECT_EQ(Label("PlayerStreak")->text, std::to_string(s.streak));
        EXPECT_EQ(Label("TotalReward")->text, std::to_string(s.streak * 200));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(gm->stamp[static_cast<size_t>(i)]->activeInHierarchy(), i == s.stamp) << i;
        EXPECT_EQ(Label("BestStreak")->text, s.best);
    }
    EXPECT_EQ(profile().GetInt(keys::killstreak), 5);
    EXPECT_EQ(profile().GetInt(keys::Coins), 5 * economy::kFreeModeKillCoins);
    Frames(1);  // the count on the HUD follows each frame
    EXPECT_EQ(Label("Coins")->text, std::to_string(5 * economy::kFreeModeKillCoins));
}

TEST_F(FreeModeTest, EnemiesKeepComingPastAnyStoryRosterWithACommanderAmongThem) {
    EnterFreeMode(0);
    int bossReward = 0;
    for (int kill = 1; kill <= 45; ++kill) {
        const int paid = KillOne();
        if (paid > 200) bossReward = paid;
        if (kill == 20) {
            EXPECT_TRUE(Shown("AdsNotice")) << "the advert notice at a streak of twenty";
        }
        if (HasFailure()) return;
    }
    EXPECT_EQ(gm->totalKilledEnemies, 45);  // more than any story level fields
    EXPECT_EQ(bossReward, 1100) << "a commander pays the boss reward on top of the kill";
    EXPECT_FALSE(ui->WinDialouge->activeSelf());
    EXPECT_FALSE(ui->LoseDialouge->activeSelf());
}

}  // namespace
}  // namespace ft::test
