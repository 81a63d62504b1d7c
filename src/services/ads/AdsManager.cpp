/*
 * Requests ads from the SDK ahead of time and shows them on demand. Start applies the memory limit
 * and launches lateActive, which initializes the SDK and starts the staggered requests. SDK
 * callbacks set the availability flags that the show methods read to pick an ad. Showing an
 * interstitial schedules its reload, and an earned reward goes to the last button before the
 * rewarded ads are requested again. Banners take a separate path that does not consult the memory
 * limit.
 */
#include "services/ads/AdsManager.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/World.h"
#include "services/ads/AdTest.h"
#include "services/ads/RewardedVideoButton.h"

namespace ft {

// Every service survives scene changes, but only the first becomes Instance; Start uses that to
// keep later ones idle.
void AdsManager::Awake() {
    // The first service is the one callers reach; a later one lives on beside it, unused.
    if (!Instance) Instance = this;
    world().DontDestroyOnLoad(gameObject());
    if (AdsSdk* sdk = world().ads()) sdk->Attach(world());
}

// Returns null when the device has no SDK, and callers must test for that. The skipped call is
// logged here, so they need not log it.
AdsSdk* AdsManager::Sdk() {
    AdsSdk* sdk = world().ads();
    if (!sdk) Log("no ads SDK on this device; the ad call is skipped");
    return sdk;
}

// The limit is strict: a reported size of 1024 leaves canCAllAds false, while 1025 sets it.
void AdsManager::Start() {
    // A second service (the consent and splash scenes both carry one) is never reached by callers;
    // left running it would request every ad twice and attach a second set of video handlers.
    if (Instance.get() != this) {
        Log("a second ad service stays idle; the first one serves the game");
        return;
    }
    // Phones of 1 GB or less stutter under full-screen ads: decided once, here.
    canCAllAds = GetRamSizeSystem() > 1024;
    StartRoutine(lateActive());
}

// At normal game speed, counted from Start, the SDK is initialized at about 1 s, the video is
// requested at 2 s, interstitial 1 at 2.5 s, the rewarded interstitial at 3 s and interstitial 2
// at 3.5 s.
Routine AdsManager::lateActive() {
    co_await Wait(1.0f);
    if (canCAllAds) {
        if (AdsSdk* sdk = Sdk()) sdk->Initialize({});
        StartRoutine(RequestStepvise());
        StartRoutine(LateRequestVideoAd());
    }
    co_await Wait(0.5f);
}

// Slots are loaded one after the other rather than all at once at start-up.
Routine AdsManager::RequestStepvise() {
    co_await Wait(1.5f);
    RequestInterstitial();
    co_await Wait(1.0f);
    RequestInterstitial2();
    co_await Wait(0.1f);
}

// Waits in real time, so a reload goes ahead even when game time is stopped.
Routine AdsManager::DelayedRequest1() {
    co_await WaitRealtime(3.0f);
    RequestInterstitial();
    co_await WaitRealtime(0.1f);
}

Routine AdsManager::DelayedRequest2() {
    co_await WaitRealtime(3.0f);
    RequestInterstitial2();
    co_await WaitRealtime(0.1f);
}

// Runs at start-up and again after each reward, so one routine refills both rewarded ads. The flag
// is tested before each request.
Routine AdsManager::LateRequestVideoAd() {
    co_await WaitRealtime(1.0f);
    if (canCAllAds) RequestRewardBasedVideo();
    co_await WaitRealtime(1.0f);
    if (canCAllAds) RequestRewardedInterstitial();
    co_await WaitRealtime(0.2f);
}

// Both interstitial slots load the same way; each keeps its own availability flag and log tag.
void AdsManager::LoadInterstitial(std::shared_ptr<InterstitialAd>& slot, const std::string& unit, bool AdsManager::*available,
                                  const std::string& tag) {
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // The old ad is released before its pointer is overwritten by the new one.
    if (slot) slot->Destroy();
    slot = sdk->CreateInterstitial(Unit(unit, sample_units::kInterstitial));
    // Stays false until OnAdLoaded, so ShowInterstitial passes over a slot whose request is still
    // pending.
    this->*available = false;
    // The handlers may run long after this call, so each holds a Ref and tests it before touching
    // the service. The member pointer lets the same handlers write either slot's flag.
    Ref<AdsManager> self(this);
    slot->OnAdLoaded += [self, available] {
        if (self) self.get()->*available = true;
    };
    slot->OnAdFailedToLoad += [self, available](const std::string&) {
        if (self) self.get()->*available = false;
    };
    slot->OnAdOpening += [self, tag] {
        if (self) self->Log("HandleAdOpened" + tag + " event received");
    };
    slot->OnAdClosed += [self, tag] {
        if (self) self->Log("HandleAdClosed" + tag + " event received");
    };
    slot->OnAdLeavingApplication += [self] {
        if (self) self->Log("HandleAdLeavingApplication event received");
    };
    // Comes after the handlers are attached, so an early result is not missed.
    slot->LoadAd(AdRequest::Default());
}

void AdsManager::RequestInterstitial() {
    LoadInterstitial(interstitial, InterstitialId, &AdsManager::InterstitialAvailable1, "");
}

void AdsManager::RequestInterstitial2() {
    LoadInterstitial(interstitial2, InterstitialId2, &AdsManager::InterstitialAvailable2, " 2");
}

void AdsManager::RequestForAllInterstitials() { StartRoutine(RequestStepvise()); }
void AdsManager::RequestInterstitalDelayed1() { StartRoutine(DelayedRequest1()); }
void AdsManager::RequestInterstitalDelayed2() { StartRoutine(DelayedRequest2()); }
void AdsManager::DestroyInterstitialAd() {
    if (interstitial) interstitial->Destroy();
}
void AdsManager::DestroyInterstitialAd2() {
    if (interstitial2) interstitial2->Destroy();
}

void AdsManager::ShowInterstitial() {
    // Counted before the memory check, so the total includes calls that show nothing.
    ++interstitialsRequested;
    if (!canCAllAds) return;
    // Slot 1 first. Its flag stays set until the re-request 3 s later, so a second call in that
    // window goes to slot 1 again.
    if (InterstitialAvailable1) {
        // IsLoaded is asked as well because the flag alone can still be set after the ad was
        // shown. The reload is scheduled whether or not anything appeared.
        if (interstitial && interstitial->IsLoaded()) interstitial->Show();
        StartRoutine(DelayedRequest1());
    } else if (InterstitialAvailable2) {
        if (interstitial2 && interstitial2->IsLoaded()) interstitial2->Show();
        StartRoutine(DelayedRequest2());
    } else {
        // With neither slot ready this call shows nothing and only requests both again, the first
        // after 1.5 s and the second a second later.
        StartRoutine(RequestStepvise());
    }
}

// Serves both the standard and the custom banner. Returns null without an SDK, so callers must
// test the result before using it.
std::shared_ptr<BannerView> AdsManager::MakeBanner(AdSize size, AdPosition position) {
    AdsSdk* sdk = Sdk();
    if (!sdk) return nullptr;
    auto banner = sdk->CreateBanner(Unit(bannerId, sample_units::kBanner), size, position);
    Ref<AdsManager> self(this);
    banner->OnAdOpening += [self] {
        if (self) self->Log("HandleAdOpened 2 event received");
    };
    banner->OnAdClosed += [self] {
        if (self) self->Log("HandleAdClosed 2 event received");
    };
    banner->OnAdLeavingApplication += [self] {
        if (self) self->Log("HandleAdLeavingApplication event received");
    };
    banner->LoadAd(AdRequest::Default());
    return banner;
}

// Every call replaces the banner with a fresh request; memory does not matter for banners.
void AdsManager::ShowBanner() {
    DestroyBannerAd();
    bannerView = MakeBanner(AdSize::Banner, AdPosition::Top);
}

// Hides the view but keeps it; the next ShowBanner destroys it and requests a new one.
void AdsManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsManager::DestroyBannerAd() {
    if (bannerView) bannerView->Destroy();
    // Clearing the pointer keeps later hide calls away from a destroyed view.
    bannerView.reset();
}

// With ShowInstant false the banner is requested and hidden at once, to be revealed later by
// ShowCustomBannerAfterLoaded.
void AdsManager::PreoloadCustomBanner(AdSize adSize, AdPosition adPosition, bool ShowInstant) {
    DestroyCustomBannerAd();
    bannerView2 = MakeBanner(adSize, adPosition);
    if (bannerView2 && !ShowInstant) bannerView2->Hide();
}

void AdsManager::ShowCustomBannerAfterLoaded() {
    if (bannerView2) bannerView2->Show();
}
void AdsManager::HideCustomBanner() {
    if (bannerView2) bannerView2->Hide();
}

void AdsManager::DestroyCustomBannerAd() {
    if (bannerView2) bannerView2->Destroy();
    bannerView2.reset();
}

void AdsManager::RequestRewardBasedVideo() {
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // Until the new video loads, ShowRewardedVideo falls back to the rewarded interstitial.
    rewardBasedVideoAvailable1 = false;
    // Points at an object that belongs to the SDK, so nothing here deletes it.
    rewardBasedVideo = &sdk->RewardBasedVideoInstance();
    // The shared object keeps its handlers: attached once, so each reward is handled once.
    if (!videoHandlersAttached_) {
        videoHandlersAttached_ = true;
        Ref<AdsManager> self(this);
        RewardBasedVideoAd& v = *rewardBasedVideo;
        v.OnAdLoaded += [self] {
            if (!self) return;
            self->Log("HandleRewardBasedVideoLoaded event received");
            self->rewardBasedVideoAvailable1 = true;
        };
        v.OnAdFailedToLoad += [self](const std::string& message) {
            if (!self) return;
            self->rewardBasedVideoAvailable1 = false;
            self->Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        };
        v.OnAdOpening += [self] {
            if (self) self->Log("HandleRewardBasedVideoOpened event received");
        };
        v.OnAdStarted += [self] {
            if (self) self->Log("HandleRewardBasedVideoStarted event received");
        };
        // The reward's own contents are ignored; what the player receives is decided by the
        // button.
        v.OnAdRewarded += [self](const AdReward&) {
            if (self) self->OnRewardEarned();
        };
        v.OnAdClosed += [self] {
            if (self) self->Log("HandleRewardBasedVideoClosed event received");
        };
        v.OnAdLeavingApplication += [self] {
            if (self) self->Log("HandleRewardBasedVideoLeftApplication event received");
        };
    }
    // Outside the handler block, so every request loads a video while the handlers are attached
    // just once.
    rewardBasedVideo->LoadAd(AdRequest::Default(), Unit(RewardedVideoId, sample_units::kRewardedVideo));
}

void AdsManager::RequestRewardedInterstitial() {
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    Ref<AdsManager> self(this);
    sdk->LoadRewardedInterstitial(Unit(RewardedInterstitialId, sample_units::kRewardedInterstitial), AdRequest::Default(),
                                  [self](std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error) {
                                      // A failed load leaves the earlier ad in place.
                                      if (self && ad && error.empty()) self->rewardedInterstitialAd = std::move(ad);
                                  });
}

// Both kinds of rewarded ad end here. The button is tested because it may be gone, or none may
// have been given, by the time the reward arrives. The refill starts either way.
void AdsManager::OnRewardEarned() {
    if (_rewardedVideoButton) _rewardedVideoButton->RewardAfterAd();
    StartRoutine(LateRequestVideoAd());
}

// The button is remembered before any check, so it replaces the previous one even if no ad
// appears. A video not yet available sends the call to the rewarded interstitial.
void AdsManager::ShowRewardedVideo(RewardedVideoButton* button) {
    _rewardedVideoButton = button;
    if (!canCAllAds) return;
    if (!rewardBasedVideoAvailable1) {
        ShowRewardedInterstitialAd(button);
        return;
    }
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

void AdsManager::ShowRewardedInterstitialAd(RewardedVideoButton* button) {
    _rewardedVideoButton = button;
    // Nothing has loaded yet, so the call ends without a reward.
    if (!rewardedInterstitialAd) return;
    Ref<AdsManager> self(this);
    rewardedInterstitialAd->Show([self](const AdReward&) {
        if (self) self->OnRewardEarned();
    });
}

void AdsManager::MoreApps(const std::string& url) { world().device().OpenURL(url, world().log()); }

int AdsManager::GetRamSizeSystem() { return world().device().systemMemorySize; }

// Looks only at the first 16 characters, so "Android OS 11 / API-30" matches, while the same words
// later in the string do not.
bool AdsManager::IsAndroid11() {
    return world().device().operatingSystem.substr(0, 16).find("Android OS 11") != std::string::npos;
}

// "Android OS 8.1.0" is exactly 16 characters, so the comparison covers that whole version. The
// result is false only when that version and less than 1024 of memory occur together.
bool AdsManager::IsValidSDK() {
    return !(world().device().operatingSystem.substr(0, 16) == "Android OS 8.1.0" && GetRamSizeSystem() < 1024);
}

// "Android OS 11 / API-30 (...)" -> 30; anything unreadable is 0.
int AdsManager::GetapiLevel() {
    const std::string& os = world().device().operatingSystem;
    const size_t dash = os.find('-');
    if (dash == std::string::npos) return 0;
    // Three characters at most keep the value at 999 or below, so it cannot overflow. A dash at
    // the very end gives an empty string, which reads as 0.
    const std::string digits = os.substr(dash + 1, 3);
    int value = 0;
    size_t i = 0;
    // For "30 " the value goes 3, then 3 * 10 + 0 = 30, and the space ends the loop.
    for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) value = value * 10 + (digits[i] - '0');
    // No digit was read, which sets an unreadable level apart from a real number.
    if (i == 0) {
        Log("GetapiLevel: no API level in \"" + os + "\"; reading 0");
        return 0;
    }
    return value;
}

bool AdsManager::IsInternetAvailable() { return world().device().internetReachability != NetworkReachability::NotReachable; }

}  // namespace ft
