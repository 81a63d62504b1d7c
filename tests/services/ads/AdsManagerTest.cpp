// The ad service as the start-up scene makes it, over the simulated SDK: the start-up timeline,
// the slots' priority and their re-requests, the frozen-time wait, the memory gate, rewards and
// test mode. The main menu's free-coins button (1000 coins) asks for the rewarded videos.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdk/AdsSdk.h"
#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdTest.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardedVideoButton.h"
#include "services/publisher/Fyx_GameManager.h"

namespace ft::test {
namespace {

constexpr const char* kSlot1 = "ca-app-pub-1111111111111111/1111111111";
constexpr const char* kSlot2 = "ca-app-pub-2222222222222222/2222222222";

// Tests boot the service, let its timed requests run, and then judge it mainly by the simulated
// SDK's own records of loads and shows. Those records also reveal a request that was sent twice or
// to the wrong slot, which the service's flags alone would not.
class AdsManagerTest : public FrontEndTest {
protected:
    // Null until Boot has run; it does not own the service.
    AdsManager* ads = nullptr;
    // The baseline for reward checks, valid only after FreeCoins has reached the menu.
    int coinsAtMenu = 0;
    AdsSdk& sdk() { return *services.ads; }

    // The splash scene with the service; distinct slot units so a test can tell them apart.
    void Boot(int memoryMb = 4096) {
        // Set before the scene opens, so the memory gate sees this size from the service's first
        // frame.
        services.device->systemMemorySize = memoryMb;
        Open(content::kSplashScene);
        ads = AdsManager::Instance.get();
        ASSERT_NE(ads, nullptr);
        // Replacing the units after Open is early enough: the first slot is not requested until
        // 2.5 s into play.
        ads->InterstitialId = kSlot1;
        ads->InterstitialId2 = kSlot2;
    }
    // Counts requests, not successes: one that failed to load is still included. An empty unit
    // counts all requests of that kind.
    int Loads(AdKind kind, const std::string& unit = {}) const {
        const auto& l = services.ads->loads();
        return static_cast<int>(std::count_if(
            l.begin(), l.end(), [&](const AdsSdk::Record& r) { return r.kind == kind && (unit.empty() || r.unit == unit); }));
    }
    // Counts adverts that really appeared. A show call that finds its advert used up adds nothing
    // here, unlike the service's own interstitialsRequested.
    int Shows(AdKind kind, const std::string& unit = {}) const {
        const auto& l = services.ads->shows();
        return static_cast<int>(std::count_if(
            l.begin(), l.end(), [&](const AdsSdk::Record& r) { return r.kind == kind && (unit.empty() || r.unit == unit); }));
    }
    // The whole line must match, so a longer line that merely contains the text does not count.
    bool Logged(const std::string& line) const {
        for (const auto& e : services.log->Entries())
            if (e.text == line) return true;
        return false;
    }
    // The last start-up request goes out about 3.5 s in (1 s to initialise, then 2.5 s), so 5 s
    // leaves time for it to load as well.
    void BootReady() {
        Boot();
        Seconds(5.0f);
        ASSERT_TRUE(ads->InterstitialAvailable1 && ads->InterstitialAvailable2 && ads->rewardBasedVideoAvailable1);
        ASSERT_TRUE(ads->rewardedInterstitialAd);
    }
    // Needs Boot first. It waits for the menu and gives it two frames to settle before recording
    // the balance; a balance taken earlier could count the daily reward as video coins. Returns
    // null when the button or its component is not found.
    RewardedVideoButton* FreeCoins() {
        EXPECT_TRUE(TickUntilScene("MainMenu", 10.0f));
        Frames(2);
        coinsAtMenu = profile().GetInt(keys::Coins);  // the menu may pay a daily reward first
        GameObject* o = At("MainMenu", "Buttons/FreeCoins");
        return o ? o->GetComponent<RewardedVideoButton>() : nullptr;
    }
};

TEST_F(AdsManagerTest, StartUpInitialisesThenRequestsInStepsAndSaysNoNetworkAdIsShown) {
    Boot();
    Seconds(0.9f);
    EXPECT_FALSE(sdk().initialized());
    Seconds(0.2f);  // 1 s of play
    EXPECT_TRUE(sdk().initialized());
    // At 1.1 s the SDK has only just been initialised, and the first request is not due for almost
    // another second.
    EXPECT_TRUE(sdk().loads().empty());
    // This brings the total to 4.1 s. Counted from the scene's start, the four requests fall at 2,
    // 2.5, 3 and 3.5 s, and the index checks below pin that order.
    Seconds(3.0f);  // before the menu's banner
    // Video 1 s after initialising, slot 1 at 1.5 s, the rewarded interstitial at 2 s, slot 2 at 2.5 s.
    ASSERT_EQ(sdk().loads().size(), 4u);
    EXPECT_EQ(sdk().loads()[0].kind, AdKind::RewardedVideo);
    EXPECT_EQ(sdk().loads()[1].unit, kSlot1);
    EXPECT_EQ(sdk().loads()[2].kind, AdKind::RewardedInterstitial);
    EXPECT_EQ(sdk().loads()[3].unit, kSlot2);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoLoaded event received"));
    bool honest = false;
    for (const auto& e : services.log->Entries()) honest |= e.text.find("no network ad is ever shown") != std::string::npos;
    EXPECT_TRUE(honest);
}

TEST_F(AdsManagerTest, TheConsentAndSplashServicesRequestEachAdOnce) {
    services.device->systemMemorySize = 4096;
    Open(content::kConsentScene);
    AdsManager* first = AdsManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // The first service outlives its scene and stays the Instance, while the splash scene brings a
    // second one. The counts below show that the second stays idle: one request for each of the
    // two slots and one for the video.
    Open(content::kSplashScene);
    EXPECT_EQ(AdsManager::Instance.get(), first);
    EXPECT_EQ(world.FindObjectsOfType<AdsManager>().size(), 2u);  // both live on
    Seconds(5.0f);
    EXPECT_EQ(Loads(AdKind::Interstitial), 2);
    EXPECT_EQ(Loads(AdKind::RewardedVideo), 1);
    // A second subscription would handle each reward twice.
    EXPECT_EQ(sdk().RewardBasedVideoInstance().OnAdRewarded.count(), 1u);
}

TEST_F(AdsManagerTest, AtOneGigabyteNoFullScreenAdsButBannersStillLoad) {
    Boot(1024);
    Seconds(5.0f);
    EXPECT_FALSE(ads->canCAllAds);
    EXPECT_FALSE(sdk().initialized());
    ads->ShowInterstitial();
    ads->ShowRewardedVideo(nullptr);
    Seconds(5.0f);
    EXPECT_TRUE(sdk().shows().empty());
    // Comparing the total with the banner count proves that no other kind was requested, whether
    // or not the menu has asked for its banner yet.
    EXPECT_EQ(sdk().loads().size(), static_cast<size_t>(Loads(AdKind::Banner)));  // the menu's banner at most
    ads->ShowBanner();
    Seconds(1.0f);
    ASSERT_TRUE(ads->bannerView);
    EXPECT_TRUE(ads->bannerView->visible());
}

TEST_F(AdsManagerTest, SlotTwoIsShownAndReRequestedAloneWhenSlotOneFailed) {
    Boot();
    // Loads fail only from 2.45 s to 2.65 s. Slot 1's request at 2.5 s is the only start-up
    // request in that window, as its neighbours go out at 2 s and 3 s.
    Seconds(2.45f);
    sdk().settings.failLoads = true;  // slot 1's request (at 2.5 s) fails
    Seconds(0.2f);
    sdk().settings.failLoads = false;
    Seconds(3.0f);
    ASSERT_FALSE(ads->InterstitialAvailable1);
    ASSERT_TRUE(ads->InterstitialAvailable2);
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_EQ(Shows(AdKind::Interstitial, kSlot2), 1);
    EXPECT_TRUE(Logged("HandleAdOpened 2 event received"));
    // The re-request is due 3 s after the show, so the count must still be 1 at 2.9 s and 2 at 3.1
    // s. Slot 1 stays at its single failed request, because only the slot that was shown is asked
    // for again.
    Seconds(2.9f);
    EXPECT_EQ(Loads(AdKind::Interstitial, kSlot2), 1);
    Seconds(0.2f);
    EXPECT_EQ(Loads(AdKind::Interstitial, kSlot2), 2);
    EXPECT_EQ(Loads(AdKind::Interstitial, kSlot1), 1);
}

TEST_F(AdsManagerTest, WithNeitherSlotReadyNothingIsShownAndTheReRequestsWaitForTimeToRun) {
    // Set before Boot so that both start-up requests fail and neither slot is ready.
    sdk().settings.failLoads = true;
    Boot();
    Seconds(5.0f);
    sdk().settings.failLoads = false;
    world.time().timeScale = 0.0f;
    ads->ShowInterstitial();
    // Ten seconds pass with game time stopped, and the count must stay at 2. Once time runs again,
    // each slot is requested once more, which makes 4.
    Seconds(10.0f);
    EXPECT_TRUE(sdk().shows().empty());
    EXPECT_EQ(Loads(AdKind::Interstitial), 2);  // only the start-up pair
    world.time().timeScale = 1.0f;
    Seconds(3.0f);
    EXPECT_EQ(Loads(AdKind::Interstitial), 4);
    EXPECT_TRUE(ads->InterstitialAvailable1 && ads->InterstitialAvailable2);
}

TEST_F(AdsManagerTest, TwoShowsWithinThreeSecondsBothGoToSlotOne) {
    BootReady();
    ads->ShowInterstitial();
    Seconds(1.0f);
    ads->ShowInterstitial();  // the flag is still set: slot 1 again, though its ad is used up
    // The re-requests fall due 3 s after each call, at 3 s and 4 s from the first show; checking
    // at 5 s catches both.
    Seconds(4.0f);
    EXPECT_EQ(Shows(AdKind::Interstitial, kSlot1), 1);
    EXPECT_EQ(Shows(AdKind::Interstitial, kSlot2), 0);
    EXPECT_EQ(Loads(AdKind::Interstitial, kSlot1), 3);  // start-up and two delayed re-requests
    EXPECT_EQ(Loads(AdKind::Interstitial, kSlot2), 1);
}

TEST_F(AdsManagerTest, ARewardRequestsANewVideoAfterOneSecondAndARewardedInterstitialAfterTwo) {
    Boot();
    RewardedVideoButton* button = FreeCoins();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ads->rewardBasedVideoAvailable1);
    ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
    // The service remembers which button asked, so that the reward can go back to it.
    EXPECT_EQ(ads->_rewardedVideoButton.get(), button);
    Seconds(5.0f);  // the video covers the screen for 5 s
    // SDK events arrive at the end of a frame, so one more frame lets the video's closing be
    // handled.
    Frames(1);
    EXPECT_EQ(profile().GetInt(keys::Coins), coinsAtMenu + 1000);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoClosed event received"));
    // Taken after the reward because start-up has already made requests of both kinds. The checks
    // then fall at 1.05 s, when only the video may have been requested, and at 2.05 s, when the
    // rewarded interstitial must follow.
    const int videos = Loads(AdKind::RewardedVideo), rewardedInterstitials = Loads(AdKind::RewardedInterstitial);
    Seconds(1.05f);
    EXPECT_EQ(Loads(AdKind::RewardedVideo), videos + 1);
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), rewardedInterstitials);
    Seconds(1.0f);
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), rewardedInterstitials + 1);
}

TEST_F(AdsManagerTest, ClosingAVideoEarlyGrantsAndRequestsNothing) {
    Boot();
    ASSERT_NE(FreeCoins(), nullptr);
    sdk().settings.watchToEnd = false;
    // Counts all kinds, and 8 s is well past the 1 s and 2 s delays that follow a reward, so an
    // unwanted request of either sort would show.
    const size_t loads = sdk().loads().size();
    ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
    Seconds(8.0f);
    EXPECT_EQ(profile().GetInt(keys::Coins), coinsAtMenu);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoClosed event received"));
    EXPECT_TRUE(ads->rewardBasedVideoAvailable1);  // the flag stays set
    EXPECT_EQ(sdk().loads().size(), loads);
}

// While an advert plays the screen says so: a card with the seconds left; an interstitial's card
// has a close button that ends it at once, a rewarded video's has none.
TEST_F(AdsManagerTest, AnAdvertShowsItsCardAndOnlyAnInterstitialCanBeClosed) {
    BootReady();
    ASSERT_NE(FreeCoins(), nullptr);
    auto shown = [&](const char* name) {
        GameObject* o = world.Find(name);
        return o != nullptr;
    };
    EXPECT_FALSE(shown("AdvertCard"));
    ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
    Seconds(1.0f);
    ASSERT_TRUE(shown("AdvertCard"));
    EXPECT_FALSE(shown("CloseAdvert")) << "a rewarded video pays only at its end";
    // One second of the five has passed, which leaves 4.
    EXPECT_EQ(world.Find("AdvertCountdown")->GetComponent<Text>()->text, "Your reward in 4 s");
    Seconds(4.5f);
    EXPECT_FALSE(shown("AdvertCard"));
    EXPECT_EQ(profile().GetInt(keys::Coins), coinsAtMenu + 1000);

    // Leaves time for the requests that follow a reward, due after 1 s and 2 s, before the
    // interstitial is shown.
    Seconds(3.0f);
    ads->ShowInterstitial();
    Seconds(0.5f);
    ASSERT_TRUE(shown("CloseAdvert"));
    EXPECT_EQ(world.Find("AdvertCountdown")->GetComponent<Text>()->text, "Closes in 5 s");
    ASSERT_TRUE(world.Find("CloseAdvert")->GetComponent<Button>()->Press());
    // Three frames are far shorter than the seconds left on the card, so it is the button that
    // ends the advert and not the countdown.
    Frames(3);
    EXPECT_FALSE(sdk().showing());
    EXPECT_FALSE(shown("AdvertCard"));
}

TEST_F(AdsManagerTest, ThreeRewardsInARowGrantExactlyThree) {
    Boot();
    RewardedVideoButton* button = FreeCoins();
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
        Seconds(8.0f);  // watched, then the next video loads
        // The wait is kept by the services clock, so it is moved on by hand, with minutes turned
        // into seconds. Without this step the second and third presses would pay nothing.
        services.clock->Advance(economy::kVideoCoinsWaitMinutes * 60);  // the coin video's wait
    }
    EXPECT_EQ(profile().GetInt(keys::Coins), coinsAtMenu + 3000);
    EXPECT_EQ(Shows(AdKind::RewardedVideo), 3);
    ASSERT_TRUE(button->coinsText);
    EXPECT_EQ(button->coinsText->text, std::to_string(coinsAtMenu + 3000));
}

// A video lasts seconds: the coin video pays once a wait, and says so rather than play for nothing.
TEST_F(AdsManagerTest, TheCoinVideoPaysOnceAWaitAndSaysWhenItPaysAgain) {
    Boot();
    ASSERT_NE(FreeCoins(), nullptr);
    ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
    Seconds(8.0f);
    EXPECT_EQ(profile().GetInt(keys::Coins), coinsAtMenu + economy::kVideoCoins);

    services.clock->Advance(60);  // a minute later
    ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
    Seconds(8.0f);
    // Still the one video from the first press: the second press showed the notice instead of
    // playing another. One minute of the wait has gone, so the notice gives one minute less than
    // the full wait.
    EXPECT_EQ(Shows(AdKind::RewardedVideo), 1);
    EXPECT_EQ(profile().GetInt(keys::Coins), coinsAtMenu + economy::kVideoCoins);
    EXPECT_EQ(TextAt("MainMenu", "FreeCoinsNotice/Text"),
              "Free coins again in " + std::to_string(economy::kVideoCoinsWaitMinutes - 1) + " minutes");

    // A time that no longer reads as a date, or a clock set back, owes a video now, not never.
    for (const char* at : {"not a date", "06/01/2027 12:00:00"}) {
        SCOPED_TRACE(at);
        profile().SetString(keys::CoinVideoAt, at);
        // Read again in each round, because the round before has just paid. That payment also
        // stored a new time, which SetString overwrites with the next odd value.
        const int coins = profile().GetInt(keys::Coins);
        ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
        Seconds(8.0f);
        EXPECT_EQ(profile().GetInt(keys::Coins), coins + economy::kVideoCoins);
    }
}

TEST_F(AdsManagerTest, WithoutAVideoTheRewardedInterstitialStandsIn) {
    Boot();
    ASSERT_NE(FreeCoins(), nullptr);
    // The flag, not the SDK's loaded video, decides which advert is used, so clearing it is enough
    // to bring in the rewarded interstitial, which pays the same 1000 coins.
    ads->rewardBasedVideoAvailable1 = false;  // as after the video's load failed
    ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
    Seconds(6.0f);
    EXPECT_EQ(Shows(AdKind::RewardedInterstitial), 1);
    EXPECT_EQ(profile().GetInt(keys::Coins), coinsAtMenu + 1000);
}

TEST_F(AdsManagerTest, TestModeSwapsEveryUnitForTheSampleOne) {
    Boot();
    // Switched on after Boot has set the two slot units but before the first request at 2 s, so no
    // request can go out with an ordinary unit.
    ads->TestMode = true;
    Seconds(5.0f);
    ads->ShowBanner();
    Frames(1);
    EXPECT_GE(Loads(AdKind::Banner), 1);
    const std::vector<std::string> samples = {sample_units::kBanner, sample_units::kInterstitial, sample_units::kRewardedVideo,
                                              sample_units::kRewardedInterstitial};
    // Four start-up requests and at least one banner; without this floor the loop below could pass
    // on too few records.
    ASSERT_GE(sdk().loads().size(), 5u);
    for (const auto& r : sdk().loads())
        EXPECT_NE(std::find(samples.begin(), samples.end(), r.unit), samples.end()) << AdKindName(r.kind) << " " << r.unit;
}

TEST_F(AdsManagerTest, EventsArriveAtTheFrameEndNeverInsideTheCall) {
    // Even with no loading delay the banner is not loaded when ShowBanner returns; it becomes
    // visible one frame later. Hiding, by contrast, takes effect at once.
    sdk().settings.loadDelay = 0.0f;
    Boot();
    ads->ShowBanner();
    EXPECT_FALSE(ads->bannerView->IsLoaded());
    Frames(1);
    EXPECT_TRUE(ads->bannerView->visible());
    ads->HideBanner();
    EXPECT_FALSE(ads->bannerView->visible());
    ads->ShowBanner();  // a fresh banner and a fresh request
    Frames(1);
    EXPECT_TRUE(ads->bannerView->visible());
    EXPECT_EQ(Loads(AdKind::Banner), 2);
}

TEST_F(AdsManagerTest, DeviceQueriesReadTheSystemDescription) {
    Boot();
    struct Case {
        const char* os;
        int memory;
        bool android11, validSdk;
        int api;
    };
    // The level is the number after the dash, so "API-30" gives 30, while "Weird-OS" has a dash
    // but no number and gives 0. The two API-27 rows differ only in memory: 1000 MB is refused and
    // 2048 MB accepted.
    const Case cases[] = {
        {"Android OS 11 / API-30 (RP1A)", 3000, true, true, 30},
        {"Android OS 8.1.0 / API-27 (OPM1)", 1000, false, false, 27},
        {"Android OS 8.1.0 / API-27 (OPM1)", 2048, false, true, 27},
        {"Linux 6.1.0 x86_64", 4096, false, true, 0},  // no dash: reads 0
        {"Weird-OS", 4096, false, true, 0},
    };
    for (const Case& c : cases) {
        // The description changes under a running service, so each query must read the device
        // again rather than keep an answer from start-up.
        services.device->operatingSystem = c.os;
        services.device->systemMemorySize = c.memory;
        EXPECT_EQ(ads->IsAndroid11(), c.android11) << c.os;
        EXPECT_EQ(ads->IsValidSDK(), c.validSdk) << c.os;
        EXPECT_EQ(ads->GetapiLevel(), c.api) << c.os;
    }
    services.device->internetReachability = NetworkReachability::NotReachable;
    EXPECT_FALSE(ads->IsInternetAvailable());
}

TEST_F(AdsManagerTest, ThePublisherLayerForwardsWhenTheServiceExists) {
    Fyx_GameManager& fyx = Fyx_GameManager::Instance();
    EXPECT_EQ(&fyx, &Fyx_GameManager::Instance());
    fyx.HideBanner(world);  // no service yet: logs and skips
    fyx.showInterstitial(3);
    BootReady();
    fyx.showInterstitial(3);
    fyx.showInterstitial(-7);  // the index is ignored
    // Only the two calls made after BootReady count, since the earlier one had no service to
    // reach. Both are counted as requested, yet only one advert appears, because the second call
    // finds slot 1's advert already used.
    EXPECT_EQ(ads->interstitialsRequested, 2);
    Frames(1);
    EXPECT_EQ(Shows(AdKind::Interstitial, kSlot1), 1);
    fyx.GameAnalyticeEventStart(world, "Level 3");
    fyx.GameAnalyticeEventEnd(world, "Level 3");
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, "Level 3"));
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "Level 3"));
    EXPECT_TRUE(Logged("inside Condition Hide Banner"));
}

}  // namespace
}  // namespace ft::test
