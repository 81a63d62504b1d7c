// AdsSdk: the mobile ads SDK the ad service talks to, simulated. It offers what a real one does:
// initialisation with a completion, a default ad request, interstitials, banner views, the
// shared rewarded-video object and rewarded interstitials, each with load, is-loaded, show,
// hide or destroy and their lifecycle events. No network ad is ever shown: a "shown" ad is a
// placeholder that covers the screen for a set time, and the log says so.
//
// Events never fire inside the caller's call. Each is queued with the real time it is due and
// handed to the world's main-thread queue, which delivers it at the end of a frame; so a load
// with no delay reports in the same frame, after the caller has returned.
//
// Settings (AdsSdkSettings) choose the fill rate, the load delay, whether every load fails,
// whether a shown video is watched to the end or closed early, and how long an ad covers the
// screen. The fill rate is applied as an even pattern (0.5 fills every other load), not by a
// random draw, so that runs agree and the game's generator is left alone.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ft {

class World;
class AdsSdk;

// The SDK's published sample units: what test mode asks for.
namespace sample_units {
inline constexpr const char* kAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kRewardedVideo = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
}  // namespace sample_units

struct AdsSdkSettings {
    double fillRate = 1.0;  // share of loads that fill, 0 to 1
    float loadDelay = 0.5f;  // real seconds from a load to its loaded or failed event
    bool failLoads = false;  // every load fails with a network error
    bool watchToEnd = true;  // a shown video is watched to the end (rewarded) or closed early
    float showSeconds = 5.0f;  // real seconds a shown ad covers the screen
};

enum class AdKind { Banner, Interstitial, RewardedVideo, RewardedInterstitial };
const char* AdKindName(AdKind kind);

enum class AdSize { Banner, MediumRectangle, SmartBanner };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A default request carries nothing the simulation reads; it exists because every load takes one.
struct AdRequest {
    static AdRequest Default() { return {}; }
};

struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
};

// A list of handlers, subscribed with += as the game's code reads.
template <class... Args> class AdEvent {
public:
    AdEvent& operator+=(std::function<void(Args...)> fn) {
        handlers_.push_back(std::move(fn));
        return *this;
    }
    void Invoke(Args... args) const {
        auto copy = handlers_;  // a handler may subscribe more
        for (auto& h : copy) h(args...);
    }
    [[nodiscard]] size_t count() const noexcept { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

// What every full-screen or banner ad shares: its unit, load state and the five common events.
class AdBase {
public:
    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    const std::string& unit() const { return unit_; }
    [[nodiscard]] bool IsLoaded() const { return loaded_ && !destroyed_; }
    [[nodiscard]] bool destroyed() const { return destroyed_; }
    void Destroy() {
        destroyed_ = true;
        loaded_ = false;
    }  // pending events of a destroyed ad are dropped

protected:
    friend class AdsSdk;
    AdBase(AdsSdk& sdk, AdKind kind, std::string unit) : sdk_(&sdk), kind_(kind), unit_(std::move(unit)) {}
    AdsSdk* sdk_;
    AdKind kind_;
    std::string unit_;
    bool loaded_ = false;
    bool destroyed_ = false;
    int loadSerial_ = 0;  // a newer load makes the results of older ones stale
};

class InterstitialAd : public AdBase, public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(AdsSdk& sdk, std::string unit) : AdBase(sdk, AdKind::Interstitial, std::move(unit)) {}
    void LoadAd(const AdRequest& request);
    void Show();  // shows only a loaded ad; a shown ad is used up
};

class BannerView : public AdBase, public std::enable_shared_from_this<BannerView> {
public:
    BannerView(AdsSdk& sdk, std::string unit, AdSize adSize, AdPosition adPosition)
        : AdBase(sdk, AdKind::Banner, std::move(unit)), size(adSize), position(adPosition) {}
    const AdSize size;
    const AdPosition position;
    void LoadAd(const AdRequest& request);  // displayed once loaded unless hidden
    void Show() { hidden_ = false; }
    void Hide() { hidden_ = true; }
    [[nodiscard]] bool visible() const { return IsLoaded() && !hidden_; }

private:
    bool hidden_ = false;
};

// The one rewarded-video object the SDK shares with everyone who asks for it.
class RewardBasedVideoAd : public AdBase {
public:
    explicit RewardBasedVideoAd(AdsSdk& sdk) : AdBase(sdk, AdKind::RewardedVideo, "") {}
    AdEvent<> OnAdStarted;
    AdEvent<const AdReward&> OnAdRewarded;
    void LoadAd(const AdRequest& request, const std::string& unit);
    void Show();
};

class RewardedInterstitialAd : public AdBase, public std::enable_shared_from_this<RewardedInterstitialAd> {
public:
    RewardedInterstitialAd(AdsSdk& sdk, std::string unit) : AdBase(sdk, AdKind::RewardedInterstitial, std::move(unit)) {}
    void Show(std::function<void(const AdReward&)> onReward);
};

class AdsSdk {
public:
    explicit AdsSdk(AdsSdkSettings initial = {}) : settings(initial), rewardBasedVideo_(*this) {}
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    AdsSdkSettings settings;

    // The world whose main thread receives the events; the ad service attaches it when it wakes.
    void Attach(World& world);

    void Initialize(std::function<void()> onComplete);
    [[nodiscard]] bool initialized() const noexcept { return initialized_; }

    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit);
    std::shared_ptr<BannerView> CreateBanner(const std::string& unit, AdSize size, AdPosition position);
    RewardBasedVideoAd& RewardBasedVideoInstance() { return rewardBasedVideo_; }
    // Completion gets the ad, or null and an error text.
    void LoadRewardedInterstitial(const std::string& unit, const AdRequest& request,
                                  std::function<void(std::shared_ptr<RewardedInterstitialAd>, const std::string& error)> done);

    // What was asked of the SDK, in order, for tests and the transcript.
    struct Record {
        AdKind kind;
        std::string unit;
    };
    const std::vector<Record>& loads() const { return loads_; }
    const std::vector<Record>& shows() const { return shows_; }
    [[nodiscard]] bool showing() const noexcept { return showing_ > 0; }  // a placeholder covers the screen
    // The placeholder on screen: real seconds until it closes by itself, and whether it is a
    // rewarded one (its reward comes only with the end).
    [[nodiscard]] double showSecondsLeft() const;
    [[nodiscard]] bool showingRewarded() const noexcept { return showingRewarded_; }
    // Closes the placeholder on screen now, as its close button would: a rewarded one closed
    // early pays nothing. False when none is up.
    bool CloseShown();

    // Moves events that are due to the main-thread queue (the attached world's frame calls this).
    void Pump(double now);

private:
    friend class InterstitialAd;
    friend class BannerView;
    friend class RewardBasedVideoAd;
    friend class RewardedInterstitialAd;
    struct Pending {
        double due;
        std::function<void()> fire;
        long long show = 0;  // the end of show number `show`, 0: not a show's end
    };
    void After(float seconds, std::function<void()> fire);
    // Decides a load's outcome now and reports it after the load delay: "" when it fills.
    std::string NextLoadError(AdKind kind, const std::string& unit);
    void StartLoad(AdBase& ad, std::weak_ptr<void> life, std::function<void()> onLoaded);
    void StartShow(AdBase& ad, std::weak_ptr<void> life, std::function<void()> onShown, bool rewarded,
                   std::function<void(const AdReward&)> onReward);
    void Log(const std::string& line);
    double Now() const;

    World* world_ = nullptr;
    bool initialized_ = false;
    long long loadCount_ = 0;
    int showing_ = 0;
    bool showingRewarded_ = false;
    long long showSerial_ = 0;
    bool closedEarly_ = false;  // the show on screen was closed by its button
    RewardBasedVideoAd rewardBasedVideo_;
    std::shared_ptr<int> sharedLife_ = std::make_shared<int>(0);  // the shared video's lifetime token
    std::vector<Pending> pending_;
    std::vector<Record> loads_, shows_;
};

}  // namespace ft
