// The revive offer in the mission: the game-time countdown with its number objects and its
// expiry into the lose screen, the direct revive with its notice, and the real-time variant that
// runs on while play is frozen. Also the heal offer's rewarded button, pressed on the low-health
// offer: the player plays on at 8000 of 10000.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "match/revive/PlayerReviveController.h"
#include "match/revive/revivecontroller.h"
#include "services/ads/AdsManager.h"

namespace ft::test {
namespace {

class PlayerReviveTest : public MatchTest {
protected:
    PlayerReviveController* rc = nullptr;
    void Start(bool withAds = false) {
        services.device->systemMemorySize = 4096;
        StartMatch(MatchMode::Story, [&](GameManager&) {
            if (withAds) world.CreateObject("AdsManager").AddComponent<AdsManager>();
        });
        rc = scene.dialogs.revive;
        ASSERT_NE(rc, nullptr);
    }
    std::string Count() const { return rc->countDown ? rc->countDown->text : "<none>"; }
};

TEST_F(PlayerReviveTest, SixOnTheDialReadsFiveForFiveSixthsOfASecondAndExpiresAfterFive) {
    Start();
    rc->ReviveController();  // revive_counter 2: the offer
    ASSERT_TRUE(rc->RevivePanel->activeSelf());
    rc->startTimer = true;
    Seconds(0.8f);
    EXPECT_EQ(Count(), "5");
    EXPECT_TRUE(rc->_count1->activeSelf());
    Seconds(0.1f);  // 0.9 s: 6 - 1.08 = 4.92, the nearest whole number
    EXPECT_EQ(Count(), "5");
    Seconds(1.0f);  // 1.9 s: 3.72
    EXPECT_EQ(Count(), "4");
    EXPECT_TRUE(rc->_count2->activeSelf());
    EXPECT_TRUE(rc->_count1->activeSelf()) << "count objects stay shown";
    Seconds(3.0f);  // 4.9 s: 0.12
    EXPECT_EQ(Count(), "0");
    EXPECT_TRUE(rc->startTimer);
    EXPECT_FALSE(IsShown(ui->LoseDialouge));
    Seconds(0.15f);
    EXPECT_FALSE(rc->startTimer);
    Seconds(0.6f);
    EXPECT_FALSE(rc->RevivePanel->activeSelf());  // closed 0.5 s after expiry
    Seconds(1.0f);
    EXPECT_TRUE(IsShown(ui->LoseDialouge));  // the lose screen 1 s after expiry

    rc->ReviveController();  // once expired it does not count again by itself
    Seconds(1.0f);
    EXPECT_FALSE(rc->startTimer);
    EXPECT_FLOAT_EQ(rc->TimeLeft, rc->TotalTime);
}

TEST_F(PlayerReviveTest, ACounterOfZeroRevivesAtOnceWithANoticeForThreeSeconds) {
    Start();
    rc->revive_counter = 0;
    gm->playerHealth = 300.0f;
    rc->ReviveController();
    EXPECT_FLOAT_EQ(gm->playerHealth, 8000.0f);
    EXPECT_FALSE(rc->RevivePanel->activeSelf());
    EXPECT_TRUE(rc->revive_txt->activeSelf());
    Seconds(2.9f);
    EXPECT_TRUE(rc->revive_txt->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(rc->revive_txt->activeSelf());
}

TEST_F(PlayerReviveTest, TheGameTimeCountdownStandsStillWhileFrozen) {
    Start();
    rc->ReviveController();
    rc->startTimer = true;
    world.time().timeScale = 0.0f;
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(rc->TimeLeft, 6.0f);
    EXPECT_TRUE(rc->startTimer);
}

TEST_F(PlayerReviveTest, TheRealTimeVariantExpiresWhileFrozen) {
    Start();
    GameObject& o = world.CreateObject("RealtimeRevive");
    o.SetActive(false);
    auto& r = o.AddComponent<revivecontroller>();
    r.TotalTime = 6.0f;
    r.countDown = &world.CreateObject("Count", &o).AddComponent<Text>();
    world.time().timeScale = 0.0f;
    o.SetActive(true);
    Seconds(4.9f);
    EXPECT_TRUE(r.startTimer);
    EXPECT_FALSE(IsShown(ui->LoseDialouge));
    Seconds(0.2f);
    EXPECT_FALSE(r.startTimer);
    EXPECT_TRUE(IsShown(ui->LoseDialouge));
}

TEST_F(PlayerReviveTest, TheRewardedHealOnTheLowHealthOfferLetsThePlayerPlayOnAt8000) {
    Start(true);
    ASSERT_TRUE(TickUntil([] { return AdsManager::Instance && AdsManager::Instance->rewardBasedVideoAvailable1; }, 20.0f));
    body->ApplyDamage(400);
    body->ApplyDamage(350);
    ASSERT_TRUE(IsShown(gm->healthPopUp));
    ASSERT_EQ(world.time().timeScale, 0.0f);
    GameObject* watch = gm->healthPopUp->FindChild("WatchToHeal");
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(watch->GetComponent<Button>()->Press());
    Seconds(5.5f);  // the video plays out in real time while play is frozen
    EXPECT_FLOAT_EQ(gm->playerHealth, 8000.0f);
    EXPECT_FLOAT_EQ(gm->maxPlayerHealth, 10000.0f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(IsShown(gm->healthPopUp));
    Seconds(2.0f);
    EXPECT_GT(gm->playerHealth, 0.0f);
    EXPECT_FALSE(IsShown(ui->LoseDialouge));
}

TEST_F(PlayerReviveTest, TheReviveOffersRewardedHealClosesTheOffer) {
    Start(true);
    ASSERT_TRUE(TickUntil([] { return AdsManager::Instance && AdsManager::Instance->rewardBasedVideoAvailable1; }, 20.0f));
    rc->ReviveController();
    rc->startTimer = true;
    GameObject* watch = rc->RevivePanel->FindChild("WatchToRevive");
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(watch->GetComponent<Button>()->Press());
    Seconds(5.5f);
    EXPECT_FLOAT_EQ(gm->playerHealth, 8000.0f);
    EXPECT_FALSE(rc->RevivePanel->activeSelf());
    EXPECT_FLOAT_EQ(rc->TimeLeft, rc->TotalTime);
}

}  // namespace
}  // namespace ft::test
