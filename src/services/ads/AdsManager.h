// AdsManager: the game's one ad service. It lives from the start-up scene to the end of the run
// and is reached through Instance. It decides once, by the device's memory, whether full-screen
// ads may be shown at all, keeps two interstitial slots, a rewarded video and a rewarded
// interstitial loaded, shows and hides the banners, and hands a watched video's reward to the
// button that asked last. Callers never get a result: an ad that is not ready is not shown.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/sdk/AdsSdk.h"

namespace ft {

class RewardedVideoButton;

class AdsManager : public Component {
    FT_COMPONENT(AdsManager)
public:
    static inline Ref<AdsManager> Instance;

    void* adLoader = nullptr;  // a native-ad loader the game never uses
    // Settings. The publisher's units are configuration; test mode swaps every one for the SDK's sample.
    std::string AppId = sample_units::kAppId;
    std::string InterstitialId = "ca-app-pub-7150294718362045/3916027485";
    std::string InterstitialId2 = "ca-app-pub-7150294718362045/3916027485";
    std::string bannerId = "ca-app-pub-7150294718362045/5283916047";
    std::string bannerId2 = "ca-app-pub-7150294718362045/5283916047";
    std::string RewardedInterstitialId = sample_units::kRewardedInterstitial;
    std::string RewardedVideoId = sample_units::kRewardedVideo;
    bool rewardBasedVideoAvailable1 = false;
    bool TestMode = false;
    bool canCAllAds = false;
    bool InterstitialAvailable1 = false;
    bool InterstitialAvailable2 = false;
    bool InterstitialAvailable3 = false;  // unused
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<InterstitialAd> interstitial2;
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    Ref<RewardedVideoButton> _rewardedVideoButton;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<BannerView> bannerView2;

    int interstitialsRequested = 0;  // ShowInterstitial calls this run (for tests and the transcript)

    void Awake() override;
    void Start() override;

    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void DestroyBannerAd();
    void ShowRewardedVideo(RewardedVideoButton* button);
    void ShowRewardedInterstitialAd(RewardedVideoButton* button);
    void RequestForAllInterstitials();
    void RequestForInterstitial1() { RequestInterstitial(); }
    void RequestForInterstitial2() { RequestInterstitial2(); }
    void RequestInterstitalDelayed1();
    void RequestInterstitalDelayed2();
    void DestroyInterstitialAd();
    void DestroyInterstitialAd2();
    void PreoloadCustomBanner(AdSize adSize, AdPosition adPosition, bool ShowInstant);
    void ShowCustomBannerAfterLoaded();
    void HideCustomBanner();
    void DestroyCustomBannerAd();
    void MoreApps(const std::string& url);

    void RequestInterstitial();
    void RequestInterstitial2();
    void RequestRewardBasedVideo();
    void RequestRewardedInterstitial();

    // Device queries.
    int GetRamSizeSystem();
    bool IsAndroid11();
    bool IsValidSDK();
    int GetapiLevel();
    bool IsInternetAvailable();

private:
    Routine lateActive();
    Routine RequestStepvise();
    Routine DelayedRequest1();
    Routine DelayedRequest2();
    Routine LateRequestVideoAd();
    void OnRewardEarned();
    AdsSdk* Sdk();
    std::shared_ptr<BannerView> MakeBanner(AdSize size, AdPosition position);
    void LoadInterstitial(std::shared_ptr<InterstitialAd>& slot, const std::string& unit, bool AdsManager::*available,
                          const std::string& tag);
    std::string Unit(const std::string& configured, const char* sample) const { return TestMode ? sample : configured; }
    bool videoHandlersAttached_ = false;
};

}  // namespace ft
