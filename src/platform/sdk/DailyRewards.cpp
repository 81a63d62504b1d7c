/*
 * Works out which reward day can be claimed by comparing the clock with the last claim, and keeps
 * the result in the profile. Start loads the saved day and time; TickTime then counts down until
 * RefreshRewardsState offers the next day, which ClaimPrize takes, saves and announces. These
 * methods share availableReward, lastReward and lastRewardTime, and timeDifference is derived from
 * them.
 */
#include "platform/sdk/DailyRewards.h"

#include <cstdio>

#include "platform/store/ProfileStore.h"

namespace ft {

namespace {
// An unknown id removes nothing. Both lists draw ids from one counter, so an id never matches in
// the wrong list.
template <class L> void RemoveListener(std::vector<std::pair<int, L>>& list, int id) {
    std::erase_if(list, [id](const auto& e) { return e.first == id; });
}
}  // namespace

int DailyRewards::AddClaimPrizeListener(ClaimListener fn) {
    claimListeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}
void DailyRewards::RemoveClaimPrizeListener(int id) { RemoveListener(claimListeners_, id); }
int DailyRewards::AddInitializeListener(InitializeListener fn) {
    initializeListeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}
void DailyRewards::RemoveInitializeListener(int id) { RemoveListener(initializeListeners_, id); }

DateTime DailyRewards::Now() const { return clock().Now().AddSeconds(debugTime); }

void DailyRewards::Start() {
    ProfileStore& p = profile();
    lastReward = std::max(0, p.GetInt(kLastDayKey));
    lastRewardTime = NeverClaimed();
    const std::string stored = p.GetString(kLastClaimKey);
    if (!stored.empty()) {
        if (auto t = DateTime::TryParse(stored))
            lastRewardTime = *t;
        else
            LogWarning("Daily rewards: the last claim time \"" + stored + "\" cannot be read; the next day is offered now");
    }
    // Runs before the listeners so that they already see the claimable day.
    RefreshRewardsState();
    isInitialized = true;
    const auto listeners = initializeListeners_;  // a listener may unsubscribe while we call
    for (const auto& [id, fn] : listeners) fn(false, {});
}

// With 30 days and lastReward 30, a due claim resets lastReward to 0 and offers day 1. The clamp
// covers a list that has become shorter: a saved 12 with 7 days becomes 7.
void DailyRewards::RefreshRewardsState() {
    const int days = static_cast<int>(rewards.size());
    availableReward = 0;
    if (days == 0) {
        UpdateTimeDifference();
        return;
    }
    if (lastReward >= days) lastReward = days;
    const bool due = lastRewardTime == NeverClaimed() || SecondsBetween(Now(), lastRewardTime) >= kDaySeconds;
    if (due) {
        if (lastReward >= days) lastReward = 0;  // the round is done: start again at day 1
        availableReward = lastReward + 1;
    }
    UpdateTimeDifference();
}

void DailyRewards::UpdateTimeDifference() {
    if (availableReward > 0 || lastRewardTime == NeverClaimed()) {
        timeDifference = 0;
        return;
    }
    // 5400 seconds after a claim this gives 86400 - 5400 = 81000.
    timeDifference = std::max<int64_t>(0, kDaySeconds - SecondsBetween(Now(), lastRewardTime));
}

Reward DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        LogWarning("Daily rewards: there is no day " + std::to_string(day));
        return {};
    }
    return rewards[static_cast<size_t>(day - 1)];
}

// 3725 seconds gives "01:02:05"; hours are not wrapped at 24.
std::string DailyRewards::GetFormattedTime() const {
    const int64_t s = std::max<int64_t>(0, timeDifference);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

void DailyRewards::ClaimPrize() {
    if (availableReward <= 0) {
        Log("Daily rewards: nothing to claim yet");
        return;
    }
    // Kept in a local because availableReward is cleared before the listeners receive the day, so
    // a listener that claims again finds nothing.
    const int day = availableReward;
    lastReward = day;
    lastRewardTime = Now();
    availableReward = 0;
    Save();
    UpdateTimeDifference();
    // Iterates over a copy, so listeners may add or remove entries during the calls.
    const auto listeners = claimListeners_;
    for (const auto& [id, fn] : listeners) fn(day);
}

void DailyRewards::Reset() {
    lastReward = 0;
    lastRewardTime = NeverClaimed();
    profile().DeleteKey(kLastDayKey);
    profile().DeleteKey(kLastClaimKey);
    RefreshRewardsState();
}

// Refreshes only once the countdown reaches 0 after a claim; the day then offered stops further
// refreshes.
void DailyRewards::TickTime() {
    UpdateTimeDifference();
    if (availableReward == 0 && timeDifference == 0 && lastRewardTime != NeverClaimed()) RefreshRewardsState();
}

void DailyRewards::Save() {
    profile().SetInt(kLastDayKey, lastReward);
    profile().SetString(kLastClaimKey, lastRewardTime.ToString());
}

}  // namespace ft
