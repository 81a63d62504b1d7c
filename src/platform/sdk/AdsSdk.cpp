/*
 * Simulates ad loads and shows as timed events on a single queue. A request settles its outcome at
 * once and queues closures through After; the pump moves the due ones to the world's main-thread
 * queue once a frame, and only there do handlers run. Because an ad may be released, destroyed or
 * loaded again in between, the closures of StartLoad and StartShow check its lifetime token and
 * flags before touching it. Attach has to come first for anything to be delivered.
 */
#include "platform/sdk/AdsSdk.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace ft {

namespace {
// Steps the SDK's clock once a frame; its events then reach the game at the frame's end.
class AdsSdkPump : public WorldSystem {
public:
    explicit AdsSdkPump(World& world) : world_(world) {}
    AdsSdk* sdk = nullptr;
    void Update(float, float) override {
        if (sdk) sdk->Pump(world_.time().realtimeSinceStartup);
    }

private:
    World& world_;
};

// Rounds to tenths and strips the trailing zeros that to_string adds: 2.25 gives "2.3", and 5 goes
// from "5.000000" through "5." to "5". The decimal point stops the stripping, so 10 keeps its
// zero.
std::string Seconds(float s) {
    const double r = std::round(s * 10.0) / 10.0;
    std::string t = std::to_string(r);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}
}  // namespace

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::RewardedVideo: return "rewarded video";
        case AdKind::RewardedInterstitial: return "rewarded interstitial";
    }
    return "ad";
}

void AdsSdk::Attach(World& world) {
    world_ = &world;
    // The pump holds a bare pointer, so this object must outlive the world's use of it.
    world.System<AdsSdkPump>().sdk = this;
}

// Without a world the clock reads 0, so events queued before Attach have their due times counted
// from 0.
double AdsSdk::Now() const { return world_ ? world_->time().realtimeSinceStartup : 0.0; }

void AdsSdk::Log(const std::string& line) {
    if (world_) world_->log().Log("Ads SDK (simulated): " + line);
}

void AdsSdk::After(float seconds, std::function<void()> fire) {
    pending_.push_back({Now() + std::max(0.0f, seconds), std::move(fire)});
}

// Looks for the queued end of the newest show. Once the pump has taken that event this returns 0,
// although showing() stays true until the closure has run.
double AdsSdk::showSecondsLeft() const {
    for (const Pending& p : pending_)
        if (p.show != 0 && p.show == showSerial_) return std::max(0.0, p.due - Now());
    return 0.0;
}

bool AdsSdk::CloseShown() {
    for (Pending& p : pending_)
        if (p.show != 0 && p.show == showSerial_) {
            // The end event is only brought forward, not run here: the next pump delivers it, and
            // its closure sees `closedEarly_` and withholds the reward.
            p.due = Now();
            closedEarly_ = true;
            Log("the placeholder was closed early");
            return true;
        }
    return false;
}

void AdsSdk::Pump(double now) {
    if (!world_) return;
    // In due order; an event queued by a delivered one waits for a later pump.
    std::vector<Pending> due, later;
    for (auto& p : pending_) (p.due <= now ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    for (auto& p : due) world_->PostToMainThread(std::move(p.fire));
}

void AdsSdk::Initialize(std::function<void()> onComplete) {
    if (!initialized_) Log("initialised; this build carries no ad network, so no network ad is ever shown");
    initialized_ = true;
    // A repeated call logs nothing new but still gets its completion, queued like any other event.
    if (onComplete) After(0.0f, std::move(onComplete));
}

std::string AdsSdk::NextLoadError(AdKind kind, const std::string& unit) {
    loads_.push_back({kind, unit});
    // Returns before the counter moves, so forced failures do not shift the fill pattern.
    if (settings.failLoads) return "Network error";
    const double rate = std::clamp(settings.fillRate, 0.0, 1.0);
    const long long n = loadCount_++;
    // The n-th load fills when the running share of fills steps up: an even pattern of the rate.
    const bool fills = std::ceil((n + 1) * rate) - std::ceil(n * rate) >= 1.0;
    return fills ? "" : "No fill";
}

void AdsSdk::StartLoad(AdBase& ad, std::weak_ptr<void> life, std::function<void()> onLoaded) {
    // Each load takes a new serial and clears the loaded flag, so an earlier load still in the
    // queue can no longer mark the ad as loaded.
    const int serial = ++ad.loadSerial_;
    ad.loaded_ = false;
    const std::string error = NextLoadError(ad.kind_, ad.unit_);
    After(settings.loadDelay, [this, &ad, life, serial, error, onLoaded] {
        // The token must be tested first: `ad` is a plain reference and may dangle once the token
        // has expired.
        if (life.expired() || ad.destroyed_ || ad.loadSerial_ != serial) return;
        Log(std::string(AdKindName(ad.kind_)) + (error.empty() ? " loaded" : " failed to load: " + error));
        if (error.empty()) {
            // Set before the callbacks, so a handler can show the ad straight away.
            ad.loaded_ = true;
            if (onLoaded) onLoaded();
            ad.OnAdLoaded.Invoke();
        } else {
            ad.OnAdFailedToLoad.Invoke(error);
        }
    });
}

void AdsSdk::StartShow(AdBase& ad, std::weak_ptr<void> life, std::function<void()> onShown, bool rewarded,
                       std::function<void(const AdReward&)> onReward) {
    const std::string what = AdKindName(ad.kind_);
    if (!ad.IsLoaded()) {
        Log(what + " show asked with no ad loaded; nothing is shown");
        return;
    }
    ad.loaded_ = false;  // a shown ad is used up
    shows_.push_back({ad.kind_, ad.unit_});
    ++showing_;
    showingRewarded_ = rewarded;
    closedEarly_ = false;
    const long long serial = ++showSerial_;
    // Copied now, so changing the setting during the show does not alter its outcome.
    const bool watched = settings.watchToEnd;
    Log("a placeholder " + what + " covers the screen for " + Seconds(settings.showSeconds) + " s; no network ad is shown" +
        (rewarded ? (watched ? " (watched to the end)" : " (closed early)") : ""));
    After(0.0f, [&ad, life, onShown] {
        if (life.expired() || ad.destroyed_) return;
        ad.OnAdOpening.Invoke();
        if (onShown) onShown();
    });
    After(settings.showSeconds, [this, &ad, life, rewarded, watched, onReward] {
        // The show's bookkeeping is settled before the lifetime check; otherwise an ad destroyed
        // while on screen would leave showing() true for good.
        --showing_;
        const bool early = closedEarly_;
        closedEarly_ = false;
        if (life.expired() || ad.destroyed_) return;
        // The reward comes before the closed event, and only if the show was set to be watched
        // through and nobody closed it early.
        if (rewarded && watched && !early && onReward) onReward(AdReward{});
        ad.OnAdClosed.Invoke();
    });
    // Marks the end event just queued, which lets showSecondsLeft and CloseShown find it; nothing
    // may be queued between the After call and this line.
    pending_.back().show = serial;
}

std::shared_ptr<InterstitialAd> AdsSdk::CreateInterstitial(const std::string& unit) {
    // The ad must be owned by a shared_ptr: without one weak_from_this is empty, which counts as
    // expired, and its events would be dropped.
    return std::make_shared<InterstitialAd>(*this, unit);
}

std::shared_ptr<BannerView> AdsSdk::CreateBanner(const std::string& unit, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(*this, unit, size, position);
}

void AdsSdk::LoadRewardedInterstitial(const std::string& unit, const AdRequest&,
                                      std::function<void(std::shared_ptr<RewardedInterstitialAd>, const std::string&)> done) {
    auto ad = std::make_shared<RewardedInterstitialAd>(*this, unit);
    const std::string error = NextLoadError(AdKind::RewardedInterstitial, unit);
    // The closure owns the ad until `done` receives it, so no lifetime check is needed; nor is a
    // serial, since each call makes a new ad. After a failed load `done` gets null and the error
    // text.
    After(settings.loadDelay, [this, ad, error, done] {
        Log(std::string("rewarded interstitial") + (error.empty() ? " loaded" : " failed to load: " + error));
        if (error.empty()) ad->loaded_ = true;
        if (done) done(error.empty() ? ad : nullptr, error);
    });
}

void InterstitialAd::LoadAd(const AdRequest&) { sdk_->StartLoad(*this, weak_from_this(), {}); }
void InterstitialAd::Show() { sdk_->StartShow(*this, weak_from_this(), {}, false, {}); }

void BannerView::LoadAd(const AdRequest&) {
    sdk_->StartLoad(*this, weak_from_this(), [this] {
        // Tested when the load arrives, so a Hide or Show made during the delay still counts.
        if (!hidden_)
            sdk_->Log("a placeholder banner is displayed at the " + std::string(position == AdPosition::Top ? "top" : "edge") +
                      " of the screen; no network ad is shown");
    });
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unit) {
    // Must precede StartLoad, which reads the unit from the ad.
    unit_ = unit;
    sdk_->StartLoad(*this, sdk_->sharedLife_, {});
}

void RewardBasedVideoAd::Show() {
    // OnAdStarted fires right after OnAdOpening, in the same queued event.
    sdk_->StartShow(
        *this, sdk_->sharedLife_, [this] { OnAdStarted.Invoke(); }, true,
        [this](const AdReward& r) { OnAdRewarded.Invoke(r); });
}

void RewardedInterstitialAd::Show(std::function<void(const AdReward&)> onReward) {
    // Kept by the service after a show, so a second show of the same ad finds it used up.
    sdk_->StartShow(*this, weak_from_this(), {}, true, std::move(onReward));
}

}  // namespace ft
