/*
 * Turns the time since a stored first date into an index into `rewards` and pays that day's entry
 * during Start. The profile's claimed flags and first date are read in first; then CheckForDay
 * leads through CheckForReward, which marks the day, to GiveReward, which pays it and opens the
 * pop-up. What is paid comes from the economy's calendar table, while the picture and text come
 * from the scene's `rewards`; the day number joins the two. Update just redraws the countdown,
 * which runs from the last grant.
 */
#include "progression/daily/CustomDailyReward.h"

#include <cstdio>

#include "platform/engine/Bounds.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/menu/ScreenHelpers.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {
constexpr int64_t kDay = 24 * 3600;

using economy::CalendarGrant;
// Gun numbers run from 1 to 25, as in the store's price table; 0 means no gun.
constexpr int kGuns = 25;
}  // namespace

void CustomDailyReward::Start() {
    if (advanceDayBtn) advanceDayBtn->gameObject().SetActive(debugMode);
    if (claimButton) claimButton->gameObject().SetActive(false);
    Ref<CustomDailyReward> self(this);
    auto bind = [self](void (CustomDailyReward::*op)()) {
        return [self, op] {
            if (self) ((*self).*op)();
        };
    };
    if (closeBtn) closeBtn->AddListener(bind(&CustomDailyReward::OnCloseBtnClick));
    if (claimButton) claimButton->AddListener(bind(&CustomDailyReward::OnClaimBtnClick));
    // These three keep this order. CheckForReward tests the in-memory rewardClaimed, not the
    // profile, so without the flags copied first today's reward would be paid again at each start;
    // and the day count needs startDate.
    CheckForRewardAlreadyClaimed();
    SetStartDate();
    CheckForDay();
}

void CustomDailyReward::Update() {
    // Until the first grant there is no date to count down from; the scene's text stays.
    if (profile().GetString(keys::ReceivedDate).empty()) return;
    SetText(currentTimer, GetFormattedTime(GetTimeDifference()));
}

void CustomDailyReward::CheckForRewardAlreadyClaimed() {
    for (size_t n = 0; n < rewards.size(); ++n) {
        if (profile().GetInt(keys::RewardGiven(static_cast<int>(n))) != 1) continue;
        rewards[n].rewardClaimed = true;
        ShowClaimedMark(rewards[n]);
    }
}

// Leaves startDate set on every path, but writes the profile only when no readable date is stored,
// so later starts count from the same first day.
void CustomDailyReward::SetStartDate() {
    ProfileStore& p = profile();
    const std::string stored = p.GetString(keys::DateInitialized);
    if (!stored.empty()) {
        if (auto parsed = DateTime::TryParse(stored)) {
            startDate = *parsed;
            Log("Starting Date is set : " + startDate.ToString());
            return;
        }
        // A date the clock cannot read (say, written under another date format): start the
        // calendar again from today rather than count days from nonsense.
        LogWarning("Daily calendar: \"DateInitialized\" holds \"" + stored +
                   "\", which is not a date; the calendar starts again today");
    }
    startDate = clock().Now();
    Log("Starting Date get : " + startDate.ToString());
    p.SetString(keys::DateInitialized, startDate.ToString());
}

// Example: 90000 seconds since the start is day 1. A clock set back by half a day still gives 0,
// by a full day gives -1, which CheckForDay turns away. In debug mode the day follows debugTime
// alone.
int32_t CustomDailyReward::GetDaysPassed() {
    today = clock().Now();
    elapsed = SecondsBetween(today, startDate);
    const int64_t span = debugMode ? debugTime : elapsed;
    return static_cast<int32_t>(span / kDay);  // whole days, truncated towards zero
}

void CustomDailyReward::CheckForDay() {
    const int32_t day = GetDaysPassed();
    Log("Current Day is : " + std::to_string(day));
    if (day >= 0 && day < static_cast<int32_t>(rewards.size())) CheckForReward(day);
}

void CustomDailyReward::CheckForReward(int day) {
    CustomReward* r = TryAt(rewards, day, log(), "CustomDailyReward.rewards");
    if (!r) return;
    currentReward = *r;
    if (!r->hasReward || r->rewardClaimed) return;
    // Marked in the profile and in memory before anything is paid, so a repeated check on the same
    // day stops at the test above.
    profile().SetInt(keys::RewardGiven(day), 1);
    r->rewardClaimed = true;
    GiveReward(day);
}

void CustomDailyReward::GiveReward(int day) {
    const CustomReward* r = TryAt(rewards, day, log(), "CustomDailyReward.rewards");
    if (!r) return;
    // Copied after CheckForReward has set the flag; OnClaimBtnClick uses this copy to find the
    // cell to mark.
    currentReward = *r;
    Show(DailyRewardsPanel);
    if (DailyRewardsPanel)
        if (auto* source = DailyRewardsPanel->GetComponent<AudioSource>()) source->PlayOneShot(Claim_sound);

    const CalendarGrant* grant = economy::CalendarGrantOf(day);
    if (!grant) return;  // a rewarded day without a grant: the panel shows, nothing is given
    SetText(headingTxt, grant->heading);
    if (claimButton) claimButton->gameObject().SetActive(true);
    ProfileStore& p = profile();
    // Coins and grenades add to what the player holds; a gun is set to 1, so granting an owned one
    // changes nothing.
    if (grant->coins) p.AddInt(keys::Coins, grant->coins);
    if (grant->grenades) p.AddInt(keys::haveGrenade, grant->grenades);
    if (grant->gun) p.SetInt(keys::Gun(grant->gun), 1);
    if (grant->allGuns)
        for (int gun = 1; gun <= kGuns; ++gun) p.SetInt(keys::Gun(gun), 1);

    // Starts the countdown. A day without a grant returns above and leaves the earlier date in
    // place.
    p.SetString(keys::ReceivedDate, clock().Now().ToString());
    ShowReward(currentReward);
}

void CustomDailyReward::ShowReward(const CustomReward& reward) {
    if (rewardImg) rewardImg->sprite = reward.rewardImage;
    SetText(rewardTxt, reward.rewardString);
    Show(RewardPanel);
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(rewardClip);
}

// One day minus the time since the last grant. Two hours after it, -7200 + 86400 gives 79200,
// shown as 22:00:00; one press of the advance-day button takes it to -7200, shown as zeros.
int64_t CustomDailyReward::GetTimeDifference() {
    ProfileStore& p = profile();
    const std::string stored = p.GetString(keys::ReceivedDate);
    if (stored.empty()) return 0;
    auto received = DateTime::TryParse(stored);
    if (!received) {
        LogWarning("Daily calendar: \"ReceivedDate\" holds \"" + stored +
                   "\", which is not a date; the countdown starts again now");
        received = clock().Now();
        p.SetString(keys::ReceivedDate, received->ToString());
    }
    return SecondsBetween(*received, clock().Now()) - debugTime + kDay;
}

std::string CustomDailyReward::GetFormattedTime(int64_t seconds) {
    // A reward already due shows zeros rather than a negative count.
    const int64_t s = std::max<int64_t>(0, seconds);
    char buf[64];
    std::snprintf(buf, sizeof buf, "Next reward in: %02d:%02d:%02d", static_cast<int>(s / 3600 % 24),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return buf;
}

void CustomDailyReward::OnClaimBtnClick() {
    // Read from the profile because GiveReward adds the coins there without touching this label.
    SetText(playerCoins, profile().GetInt(keys::Coins));
    ShowClaimedMark(currentReward);
    Hide(RewardPanel);
}

void CustomDailyReward::OnCloseBtnClick() { Hide(DailyRewardsPanel); }
void CustomDailyReward::ShowRewardsPanel() { Show(DailyRewardsPanel); }

void CustomDailyReward::Advanced_One_Day() {
    debugTime += kDay;
    Log("Debug time : " + std::to_string(debugTime / kDay) + " days");
    Log("Days Passed : " + std::to_string(GetDaysPassed()));
    CheckForDay();
}

void CustomDailyReward::ShowClaimedMark(const CustomReward& reward) {
    if (!reward.btnComponent) return;
    screen::SetShown(screen::ChildAt(Ref<GameObject>(&reward.btnComponent->gameObject()), 3), true);
}

}  // namespace ft
