// DailyRewards: the daily-rewards package. A component on the object tagged "Daily_Rewards"
// that keeps a list of reward days, decides which day can be claimed and when the next one is
// due, and raises an event when a day is claimed.
//
// Its rules:
// - the days are `rewards` in order, day 1 being rewards[0] (the shipped menu lists 30);
// - on a fresh profile day 1 can be claimed at once;
// - a day lasts 24 hours: the next day can be claimed 24 hours after the last claim;
// - a missed day costs nothing: however long the player stays away, the next claim is the next
//   day of the list, so nobody loses the progress they came back for;
// - after the last day the list starts again at day 1;
// - the state lives in the saved profile under keys of its own: "DailyRewardsLastDay" (the last
//   day claimed, 0 none) and "DailyRewardsLastClaim" (when, in the clock's general text form).
//   A claim time that cannot be read is logged and treated as never claimed: day `lastDay` + 1
//   is offered at once rather than a reward being lost.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

// One reward day: an amount (0 for an item without a count), its unit text and its picture.
struct Reward {
    int reward = 0;
    std::string unit;
    Sprite sprite;
};

class DailyRewards : public Component {
    FT_COMPONENT(DailyRewards)
public:
    static constexpr const char* kTag = "Daily_Rewards";
    static constexpr const char* kLastDayKey = "DailyRewardsLastDay";
    static constexpr const char* kLastClaimKey = "DailyRewardsLastClaim";
    static constexpr int64_t kDaySeconds = 24 * 3600;
    static DateTime NeverClaimed() { return DateTime{1, 1, 1, 0, 0, 0}; }  // the earliest representable date

    std::vector<Reward> rewards;  // scene data
    int availableReward = 0;  // the day that can be claimed now; 0: none
    int lastReward = 0;  // the last day claimed; 0: none this round
    DateTime lastRewardTime = NeverClaimed();
    int64_t debugTime = 0;  // test offset in seconds, added to the clock
    int64_t timeDifference = 0;  // seconds until the next day; 0 while one is claimable
    bool isInitialized = false;

    using ClaimListener = std::function<void(int day)>;
    using InitializeListener = std::function<void(bool error, const std::string& message)>;
    int AddClaimPrizeListener(ClaimListener fn);
    void RemoveClaimPrizeListener(int id);
    int AddInitializeListener(InitializeListener fn);
    void RemoveInitializeListener(int id);

    // Reads the state from the profile, works out the claimable day and raises the initialised event.
    void Start() override;

    void RefreshRewardsState();  // availableReward and lastReward from the clock
    Reward GetReward(int day) const;  // day 1-based; outside the list an empty reward (logged)
    int64_t GetTimeDifference() const { return timeDifference; }
    std::string GetFormattedTime() const;  // "HH:MM:SS" of the time to the next day
    void ClaimPrize();  // claims availableReward and raises the claim event
    void Reset();  // forgets every claim
    void TickTime();  // once a frame: counts down, and offers the day when due
    DateTime Now() const;  // the clock with the test offset

private:
    void Save();
    void UpdateTimeDifference();

    std::vector<std::pair<int, ClaimListener>> claimListeners_;
    std::vector<std::pair<int, InitializeListener>> initializeListeners_;
    int nextListenerId_ = 1;
};

}  // namespace ft
