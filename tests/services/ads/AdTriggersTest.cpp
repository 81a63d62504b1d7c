// The ad notice and the kill-count trigger in a mission scene: the notice asks for an
// interstitial 3 s (game time) after each showing and hides; the trigger fires only on exactly 10 kills.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "services/ads/AdsManager.h"
#include "services/ads/DemoCalls.h"
#include "services/ads/ShowAdAfter.h"
#include "services/ads/showAds.h"

namespace ft::test {
namespace {

class AdTriggersTest : public MatchTest {
protected:
    AdsManager* ads = nullptr;
    void Start() {
        StartMatch(MatchMode::Story, [&](GameManager&) { ads = &world.CreateObject("AdsManager").AddComponent<AdsManager>(); });
    }
};

TEST_F(AdTriggersTest, TheNoticeAsksThreeSecondsAfterEachShowingThenHidesAndResumesPlay) {
    Start();
    GameObject& notice = world.CreateObject("AdNotice");
    notice.SetActive(false);
    notice.AddComponent<showAds>();
    const int before = ads->interstitialsRequested;
    for (int round = 1; round <= 2; ++round) {
        notice.SetActive(true);
        world.time().timeScale = 0.0f;
        Seconds(5.0f);  // frozen: the notice waits
        EXPECT_EQ(ads->interstitialsRequested, before + round - 1);
        world.time().timeScale = 1.0f;
        Seconds(3.1f);
        EXPECT_EQ(ads->interstitialsRequested, before + round);
        EXPECT_FALSE(notice.activeSelf());
        EXPECT_EQ(world.time().timeScale, 1.0f);
    }
}

TEST_F(AdTriggersTest, TheKillCountTriggerFiresOnlyOnExactlyTen) {
    Start();
    for (int kills : {9, 10, 11}) {
        gm->totalKilledEnemies = kills;
        const int before = ads->interstitialsRequested;
        world.CreateObject("Trigger" + std::to_string(kills)).AddComponent<ShowAdAfter>();
        Frames(2);  // its first frame, and one more that does nothing
        EXPECT_EQ(ads->interstitialsRequested, before + (kills == 10 ? 1 : 0)) << kills;
    }
    bool logged = false;
    for (const auto& e : log().Entries()) logged |= e.text == "ShowingAds" && e.level == LogLevel::Error;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace ft::test
