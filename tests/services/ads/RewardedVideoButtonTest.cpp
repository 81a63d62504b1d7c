// The store's rewarded buttons: what each Index grants once the video is watched, the first of
// two buttons on one object, and indexes outside the table granting nothing.
#include <gtest/gtest.h>

#include <limits>

#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/store/GunSelectionManager.h"
#include "services/ads/AdTest.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardedVideoButton.h"

namespace ft::test {
namespace {

class RewardedVideoButtonTest : public FrontEndTest {
protected:
    GunSelectionManager* store = nullptr;
    // The store opened on `gun`, with the ad service the start-up scene made.
    void OpenStore(int gun) {
        services.device->systemMemorySize = 4096;
        Open(content::kSplashScene);
        profile().SetInt(keys::CurrentGun, gun);
        Open("GunSelection");
        store = world.FindObjectOfType<GunSelectionManager>();
        ASSERT_NE(store, nullptr);
    }
    RewardedVideoButton* Button(const Ref<GameObject>& o) { return o ? o->GetComponent<RewardedVideoButton>() : nullptr; }
};

TEST_F(RewardedVideoButtonTest, EachIndexGrantsItsReward) {
    struct Case {
        int index;
        std::string ownedKey;
    };
    const Case cases[] = {{0, keys::Gun(17)}, {2, keys::Gun(19)}, {3, keys::Gun(20)}};
    OpenStore(5);
    const int current = profile().GetInt(keys::CurrentGun);
    for (const Case& c : cases) {
        RewardedVideoButton* b = Button(c.index == 0 ? store->Watch1 : c.index == 2 ? store->WatchGold : store->WatchGold1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Index, c.index);
        b->RewardAfterAd();
        EXPECT_EQ(profile().GetInt(c.ownedKey), 1) << c.index;
        EXPECT_EQ(profile().GetInt(keys::CurrentGun), current) << "owning is not choosing";
    }
}

TEST_F(RewardedVideoButtonTest, TheGunTrialMakesTheGunOnShowCurrentAndOffersItsSelectButton) {
    OpenStore(18);
    RewardedVideoButton* trial = Button(store->Watch2);
    ASSERT_NE(trial, nullptr);
    ASSERT_EQ(trial->Index, 1);
    EXPECT_TRUE(ShownAt("GunSelection", "Buy"));
    trial->RewardAfterAd();
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 18);
    EXPECT_EQ(profile().GetInt(keys::Gun(18)), 0);  // a trial, not a purchase
    EXPECT_FALSE(ShownAt("GunSelection", "Buy"));
    EXPECT_TRUE(ShownAt("GunSelection", "Choose"));
}

TEST_F(RewardedVideoButtonTest, WatchingThroughTheServiceGrantsGun17) {
    OpenStore(17);
    Seconds(5.0f);  // the video loads
    ASSERT_TRUE(Press("GunSelection", "WatchForGun17"));
    Seconds(6.0f);
    EXPECT_EQ(profile().GetInt(keys::Gun(17)), 1);
}

TEST_F(RewardedVideoButtonTest, CoinsOnAnAbsentKeyAndIndexesOutsideTheTable) {
    OpenStore(5);
    RewardedVideoButton* b = Button(store->Watch1);
    ASSERT_NE(b, nullptr);
    b->coinsText = store->playerCoinsText;
    profile().DeleteKey(keys::Coins);
    b->Index = 5;
    b->RewardAfterAd();
    EXPECT_EQ(profile().GetInt(keys::Coins), 1000);
    EXPECT_EQ(store->playerCoinsText->text, "1000");
    for (int index : {-1, 6, 1000}) {
        b->Index = index;
        b->RewardAfterAd();
    }
    EXPECT_EQ(profile().GetInt(keys::Coins), 1000);
    EXPECT_EQ(profile().GetInt(keys::Gun(17)), 0);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 5);

    // At the top of its range the balance stays there (the add once wrapped it negative, and
    // the next read clamped the whole balance to 0).
    profile().SetInt(keys::Coins, std::numeric_limits<int32_t>::max());
    profile().DeleteKey(keys::CoinVideoAt);  // the next coin video is due
    b->Index = 5;
    b->RewardAfterAd();
    EXPECT_EQ(profile().GetInt(keys::Coins), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->playerCoinsText->text, "2147483647");
}

TEST_F(RewardedVideoButtonTest, TheFirstOfTwoButtonsOnOneObjectReceivesTheReward) {
    OpenStore(17);
    GameObject& o = *store->Watch1;
    auto& second = o.AddComponent<RewardedVideoButton>();
    second.Index = 3;
    Seconds(5.0f);
    second.ShowRewardedVideo();
    EXPECT_EQ(AdsManager::Instance->_rewardedVideoButton.get(), Button(store->Watch1));
    Seconds(6.0f);
    EXPECT_EQ(profile().GetInt(keys::Gun(17)), 1);
    EXPECT_EQ(profile().GetInt(keys::Gun(20)), 0);
}

}  // namespace
}  // namespace ft::test
