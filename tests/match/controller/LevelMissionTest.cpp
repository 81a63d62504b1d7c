// A whole story mission in a real world: the spawner feeds the roster, a scripted player shoots
// each soldier as it arrives, and the end screens carry the win through to the next level.
#include "match/MissionFixture.h"
#include "match/controller/LevelStats.h"
#include "platform/framework/NpcBrain.h"
#include "progression/profile/RankLevel.h"
#include "progression/rewards/MissionCompleteHandlerScript.h"

namespace ft::test {
namespace {

class LevelMissionTest : public MissionTest {
protected:
    // The player's shots: every soldier on the field takes a killing bullet from the player.
    int ShootEverySoldier() {
        int shots = 0;
        for (NpcHealth* h : world.FindObjectsOfType<NpcHealth>()) {
            if (h->dead) continue;
            const Vector3 from = player->transform().position();
            const Vector3 dir = (h->transform().position() - from).normalized();
            h->ApplyDamage(500.0f, dir, from, player, true, false);
            ++shots;
        }
        return shots;
    }
};

TEST_F(LevelMissionTest, EachWaveFightsAsASquadOfItsOwn) {
    ProfileStore& p = profile();
    p.SetInt(keys::SelectedLevelID, 1);
    p.SetInt(keys::CurrentLevel, 1);
    p.SetInt(keys::Env_1, 1);
    BuildMission();
    Frames(1);
    gm->DeactiveMissionDialog();
    auto standing = [&] {
        std::vector<NpcBrain*> out;
        for (NpcBrain* b : world.FindObjectsOfType<NpcBrain>())
            if (b->alive()) out.push_back(b);
        return out;
    };
    std::vector<int> squads;
    for (int wave = 0; wave < 2; ++wave) {
        ASSERT_TRUE(TickUntil([&] { return standing().size() == 2; }, 60.0f)) << "wave " << wave;
        const std::vector<NpcBrain*> two = standing();
        EXPECT_GE(two[0]->squadId, 0);
        EXPECT_EQ(two[0]->squadId, two[1]->squadId);
        squads.push_back(two[0]->squadId);
        ShootEverySoldier();
        ASSERT_TRUE(TickUntil([&] { return standing().empty(); }, 5.0f));
    }
    EXPECT_NE(squads[0], squads[1]);
}

TEST_F(LevelMissionTest, StoryLevelZeroWonThroughToTheNextLevel) {
    ProfileStore& p = profile();
    p.SetInt(keys::SelectedLevelID, 0);
    p.SetInt(keys::CurrentLevel, 0);
    p.SetInt(keys::CurrentMap, 0);
    p.SetInt(keys::UnlockedLevels(0), 0);
    p.SetInt(keys::Env_1, 0);
    p.SetInt(keys::Coins, 100);
    RegisterScenes({"GamePlayLevelBased"});

    BuildMission();
    MissionCompleteHandlerScript* tally = scene.ends.complete;
    Button* nextButton = scene.ends.next->GetComponent<Button>();
    Frames(1);
    gm->DeactiveMissionDialog();  // the player closes the briefing: the clock starts
    ASSERT_FALSE(timer->stop);

    ASSERT_TRUE(TickUntil([&] { return gm->InGamePanel1->activeSelf(); }, 21.0f)) << "the cover tip comes up, left open";
    int shots = 0;
    ASSERT_TRUE(TickUntil(
        [&] {
            shots += ShootEverySoldier();
            return gm->totalKilledEnemies == 5;
        },
        120.0f));
    EXPECT_EQ(shots, 5);
    EXPECT_EQ(killCounter->text, "5/5");
    EXPECT_EQ(killCounter->color, Color::green());
    EXPECT_TRUE(spawner->allEnemiesSpawned || spawner->onHoldEnemies == 0);
    EXPECT_GT(timer->timeLeft, 100.0f);  // won with the clock running

    ASSERT_TRUE(TickUntil([&] { return ui->VictoryBand->activeSelf(); }, 3.0f + content::kVictoryDanceSeconds));
    ASSERT_TRUE(TickUntil([&] { return ui->WinDialouge->activeSelf(); }, 5.0f));
    EXPECT_FALSE(ui->LoseDialouge->activeSelf());
    EXPECT_FALSE(gm->InGamePanel1->activeSelf()) << "an open tip closes with the match, not over the result";
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "War ZoneLevel1Complete"));

    // The level bonus, the unlock and the tally.
    EXPECT_EQ(p.GetInt(keys::AdditionalCoins), 1000);
    EXPECT_GE(p.GetInt(keys::Coins), 1100);
    EXPECT_EQ(rewardLabel->text, "1000");
    EXPECT_EQ(p.GetInt(keys::UnlockedLevels(0)), 1);
    EXPECT_EQ(p.GetInt(keys::CurrentLevel), 0);  // still the level played
    Frames(1);
    EXPECT_TRUE(tally->enabled());
    EXPECT_EQ(p.GetInt(keys::Env_1), 1);

    // Next level: map 0, level index 1.
    ASSERT_TRUE(nextButton->Press());
    EXPECT_EQ(p.GetInt(keys::SelectedLevelID), 1);
    EXPECT_EQ(p.GetInt(keys::CurrentLevel), 1);  // as the level screen would leave it
    EXPECT_EQ(p.GetInt(keys::ApoStart), 0);
    EXPECT_TRUE(ui->LoadingDialouge->activeSelf());
    ASSERT_TRUE(TickUntil([&] { return world.activeScene().name == "GamePlayLevelBased"; }, 6.0f));
    EXPECT_NE(world.Find("Root of GamePlayLevelBased"), nullptr);
    EXPECT_FALSE(UIManager::instance);
}

}  // namespace
}  // namespace ft::test
