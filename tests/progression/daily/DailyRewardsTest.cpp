// The menu's two daily rewards: the calendar that pays by itself, and the screen on top of the
// daily-rewards package that pays on a claim.
#include "platform/sdk/DailyRewardUI.h"
#include "platform/sdk/DailyRewards.h"
#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

// In seconds, the same unit as the package's debugTime, which a test below moves on by whole days.
constexpr int64_t kDay = 24 * 3600;
const std::string kCal = "Calendar/DailyRewardsPanel";

// Both rewards live in the MainMenu scene and pay into the same coins, so a test of one has to
// keep the other quiet. Setting RewardGiven(0) to 1 before Open does that for the calendar: with
// no start date stored, today is its day one, and a day already marked as given pays nothing.
class DailyRewardsTest : public FrontEndTest {
protected:
    DateTime Now() const { return services.clock->Now(); }
    // Today becomes calendar day `days` + 1, while the flag key counts from 0: StartedDaysAgo(2)
    // makes today day 3, whose flag is RewardGiven(2).
    void StartedDaysAgo(int days) { profile().SetString(keys::DateInitialized, Now().AddDays(-days).ToString()); }
    void NoMenuFirstRun() {  // the first run's grenades would mix with the calendar's
        // These are the values the menu's own first run leaves in the profile, so the menu takes
        // that run as done.
        profile().SetInt(keys::isOnceG, 1);
        profile().SetInt(keys::FirstTime, 5);
    }
    // Found afresh on each call, because every Open loads the scene again. The menu must be open:
    // neither the tag lookup nor the component is checked before use.
    DailyRewards& Package() { return *world.FindWithTag(DailyRewards::kTag)->GetComponent<DailyRewards>(); }
    void OpenScreen() {
        ASSERT_TRUE(Press("MainMenu", "Rewards/DailyRewards"));
        Frames(1);
    }
    // `day` counts from 1, as the cells are named. The answer is also false when the path finds
    // nothing or the screen above the cell is closed.
    bool CellShows(int day, const char* part) const {
        return ShownAt("MainMenu", "DailyRewardsScreen/Days/Day" + std::to_string(day) + "/" + part);
    }
    // Reads the picture whether or not the popup is showing, but the popup must exist in the open
    // menu.
    std::string PopupSprite() const {
        return At("MainMenu", "DailyRewardsScreen/RewardPopup/Picture")->GetComponent<Image>()->sprite.name;
    }
};

// The profile starts without a start date, so this Open both writes the date and pays day one. The
// coins are in the profile before any button is pressed.
TEST_F(DailyRewardsTest, TheCalendarsFirstStartPaysDayOneAtOnceAndOnlyOnce) {
    Open("MainMenu");
    EXPECT_EQ(profile().GetInt(keys::Coins), 1500);
    EXPECT_EQ(profile().GetInt(keys::RewardGiven(0)), 1);
    EXPECT_EQ(profile().GetString(keys::DateInitialized), Now().ToString());
    EXPECT_TRUE(ShownAt("MainMenu", kCal + "/RewardPanel"));
    EXPECT_EQ(TextAt("MainMenu", kCal + "/RewardPanel/Heading"), "Day 1 reward");
    EXPECT_EQ(TextAt("MainMenu", kCal + "/RewardPanel/Text"), "1500 Coins");
    EXPECT_EQ(log().Count("Starting Date get : " + Now().ToString()), 1);

    // The 1500 coins were already counted above, so this press adds nothing to them. It closes the
    // panel and leaves day one's cell marked and the balance text up to date.
    ASSERT_TRUE(Press("MainMenu", kCal + "/RewardPanel/ClaimReward"));
    EXPECT_FALSE(ShownAt("MainMenu", kCal + "/RewardPanel"));
    EXPECT_TRUE(ShownAt("MainMenu", kCal + "/Days/Day1/Claimed"));
    EXPECT_EQ(TextAt("MainMenu", "CoinBalance/Coins"), "1500");
    // 3661 seconds are 01:01:01, and 24:00:00 less that leaves the 22:58:59 expected below.
    services.clock->Advance(3600 + 61);
    Frames(1);
    EXPECT_EQ(TextAt("MainMenu", kCal + "/Timer"), "Next reward in: 22:58:59");
    ASSERT_TRUE(Press("MainMenu", kCal + "/CloseCalendar"));
    EXPECT_FALSE(ShownAt("MainMenu", kCal));

    Open("MainMenu");  // later the same day
    EXPECT_EQ(profile().GetInt(keys::Coins), 1500);
    EXPECT_FALSE(ShownAt("MainMenu", kCal));
    // On a day already paid the calendar stays closed until this button opens it. The scene was
    // loaded anew, so the claimed mark has to come from the profile.
    ASSERT_TRUE(Press("MainMenu", "Rewards/Calendar"));
    EXPECT_TRUE(ShownAt("MainMenu", kCal + "/Days/Day1/Claimed"));
    EXPECT_FALSE(ShownAt("MainMenu", kCal + "/Days/Day2/Claimed"));
}

TEST_F(DailyRewardsTest, EachCalendarDayPaysItsOwnGrantAndMissedDaysAreGone) {
    struct Case {
        // Days since the calendar began, counted from 0, so the day number is one higher: 14 is
        // day 15.
        int daysAgo;
        int coins;
        int grenades;
        std::vector<int> guns;
        // True when today has a reward. The same value tells whether a given flag and a received
        // date are expected in the profile.
        bool panel;
    };
    const std::vector<Case> cases = {
        {2, 1000, 4, {}, true},  // first opened on day 3: days 1 and 2 are missed
        {5, 5000, 8, {}, true}, {6, 0, 0, {17}, true},  {10, 0, 0, {}, false},  // a day without a reward
        {14, 0, 0, {20}, true}, {29, 0, 0, {25}, true},  // the crossbow, not the whole store
        {30, 0, 0, {}, false},  // after the calendar
    };
    for (const Case& c : cases) {
        // Wipes what the last case paid and flagged. It has to come before the two calls below,
        // whose keys it would delete as well.
        profile().DeleteAll();
        NoMenuFirstRun();
        StartedDaysAgo(c.daysAgo);
        Open("MainMenu");
        EXPECT_EQ(profile().GetInt(keys::Coins), c.coins) << c.daysAgo;
        EXPECT_EQ(profile().GetInt(keys::haveGrenade), c.grenades) << c.daysAgo;
        for (int gun : c.guns) EXPECT_EQ(profile().GetInt(keys::Gun(gun)), 1) << c.daysAgo << " gun " << gun;
        // Gun 20 belongs to day 15 (14 days ago) and is checked in every case, so a day that hands
        // out more than its own gun fails here.
        EXPECT_EQ(profile().GetInt(keys::Gun(20)), c.daysAgo == 14 ? 1 : 0) << c.daysAgo;
        EXPECT_EQ(ShownAt("MainMenu", kCal), c.panel) << c.daysAgo;
        // Exactly one flag may exist, today's, and none on a day without a reward. Missed days
        // must not be marked as given. The range runs to 30 so that the day after the calendar is
        // covered too.
        for (int n = 0; n < 31; ++n)
            EXPECT_EQ(profile().HasKey(keys::RewardGiven(n)), n == c.daysAgo && c.panel) << c.daysAgo << " day " << n;
        EXPECT_EQ(profile().HasKey(keys::ReceivedDate), c.panel) << c.daysAgo;
    }
}

TEST_F(DailyRewardsTest, UnreadableCalendarDatesStartAgainFromNow) {
    // Month 31 and hour 99 cannot be parsed, so the calendar logs the bad value and writes the
    // current time in its place.
    profile().SetString(keys::DateInitialized, "31/31/2026 99:00");
    // Starting again makes today day one. This flag survives the restart and keeps day one from
    // being paid a second time.
    profile().SetInt(keys::RewardGiven(0), 1);
    Open("MainMenu");
    EXPECT_EQ(log().Count("\"DateInitialized\" holds \"31/31/2026 99:00\""), 1);
    EXPECT_EQ(profile().GetString(keys::DateInitialized), Now().ToString());
    EXPECT_EQ(profile().GetInt(keys::Coins), 0);  // today's reward was had before

    // Written while the menu is running, so it is the calendar's update that meets it. The first
    // frame replaces the value, which is why two frames still give only one log line.
    profile().SetString(keys::ReceivedDate, "yesterday-ish");
    Frames(2);
    EXPECT_EQ(log().Count("\"ReceivedDate\" holds \"yesterday-ish\""), 1);
    EXPECT_EQ(profile().GetString(keys::ReceivedDate), Now().ToString());
    EXPECT_EQ(TextAt("MainMenu", kCal + "/Timer"), "Next reward in: 00:00:00");  // a full day ahead
}

TEST_F(DailyRewardsTest, TheScreenOffersDayOneThenCountsDownToTheNextDay) {
    // Keeps the calendar's 1500 coins out of the 500 expected after the claim.
    profile().SetInt(keys::RewardGiven(0), 1);
    Open("MainMenu");
    OpenScreen();
    EXPECT_TRUE(CellShows(1, "Glow"));
    EXPECT_FALSE(CellShows(2, "Glow"));
    EXPECT_EQ(TextAt("MainMenu", "DailyRewardsScreen/Days/Day1/Reward"), "500 Coins");
    EXPECT_TRUE(ShownAt("MainMenu", "DailyRewardsScreen/Claim"));
    EXPECT_EQ(TextAt("MainMenu", "DailyRewardsScreen/TimeDue"), "You can claim your reward!");

    // No frame is run after this press: the coins, popup, balance, cell and Claim button must all
    // have changed by the time it returns.
    ASSERT_TRUE(Press("MainMenu", "DailyRewardsScreen/Claim"));
    EXPECT_EQ(profile().GetInt(keys::Coins), 500);
    EXPECT_EQ(TextAt("MainMenu", "DailyRewardsScreen/RewardPopup/Text"), "You got 500 Coins!");
    EXPECT_EQ(PopupSprite(), "reward_coins");
    EXPECT_EQ(TextAt("MainMenu", "CoinBalance/Coins"), "500");
    EXPECT_TRUE(CellShows(1, "Claimed"));
    EXPECT_FALSE(ShownAt("MainMenu", "DailyRewardsScreen/Claim"));
    ASSERT_TRUE(Press("MainMenu", "DailyRewardsScreen/RewardPopup/OK"));
    // Three of the 24 hours are gone, so the text counts down from 21:00:00.
    services.clock->Advance(3 * 3600);
    Frames(1);
    EXPECT_EQ(TextAt("MainMenu", "DailyRewardsScreen/TimeDue"), "Come back in 21:00:00 for your next reward");

    // With the three hours above this makes exactly 24 since the claim, the moment day two falls
    // due.
    services.clock->Advance(21 * 3600);
    Frames(2);
    EXPECT_TRUE(CellShows(2, "Glow"));
    EXPECT_TRUE(ShownAt("MainMenu", "DailyRewardsScreen/Claim"));
    Open("MainMenu");  // the package's state is in the profile
    OpenScreen();
    EXPECT_TRUE(CellShows(1, "Claimed"));
    EXPECT_TRUE(CellShows(2, "Glow"));
}

TEST_F(DailyRewardsTest, TheScreensDayFourUnlocksTheCarbineAndDaySevenKeepsThePicture) {
    profile().SetInt(keys::RewardGiven(0), 1);
    // Day 3 claimed exactly one day ago makes day 4 the one on offer.
    profile().SetInt(DailyRewards::kLastDayKey, 3);
    profile().SetString(DailyRewards::kLastClaimKey, Now().AddDays(-1).ToString());
    Open("MainMenu");
    OpenScreen();
    ASSERT_TRUE(Press("MainMenu", "DailyRewardsScreen/Claim"));
    EXPECT_EQ(profile().GetInt(keys::Gun(4)), 1);
    EXPECT_EQ(profile().GetInt(keys::DailyRewardGun), 1);
    // The two blanks after "unlocked" are part of the text the popup shows.
    EXPECT_EQ(TextAt("MainMenu", "DailyRewardsScreen/RewardPopup/Text"), "You unlocked  M4 Carbine!");
    EXPECT_EQ(PopupSprite(), "gun_4");

    // Days 5 and 6 by the test buttons, then day 7.
    for (int day = 5; day <= 7; ++day) {
        // Moves only the package's own time. The services clock stands still, so the calendar
        // stays on its first day and adds no coins. The frame that follows lets the screen offer
        // the new day before the press.
        Package().debugTime += kDay;
        Frames(1);
        ASSERT_TRUE(Press("MainMenu", "DailyRewardsScreen/Claim")) << day;
    }
    EXPECT_EQ(profile().GetInt(keys::DailyRewardGun), 2);
    // The coins of days 5 and 6 together; the rewards of days 4 and 7 are not coins.
    EXPECT_EQ(profile().GetInt(keys::Coins), 1000 + 1500);
    EXPECT_EQ(TextAt("MainMenu", "DailyRewardsScreen/RewardPopup/Text"), "You unlocked  Veteran Badge!");
    EXPECT_EQ(PopupSprite(), "reward_coins");  // day 6's picture stays
}

TEST_F(DailyRewardsTest, ThePackageForgivesMissedDaysAndStartsAgainAfterTheLast) {
    struct Case {
        int lastDay;
        std::string lastClaim;
        // The day number on offer, or 0 when there is nothing to claim yet.
        int claimable;
        bool warned;
    };
    // After day 3, 23 hours give 0 and 24 hours give 4, and nine days still give 4. After day 30
    // the count goes back to 1. An unreadable date does not block the player: day 12 is followed
    // by 13, with a warning.
    const std::vector<Case> cases = {
        {0, "", 1, false},
        {3, Now().AddHours(-23).ToString(), 0, false},
        {3, Now().AddHours(-24).ToString(), 4, false},
        {3, Now().AddDays(-9).ToString(), 4, false},  // away for a week: the next day, not day 1
        {30, Now().AddDays(-2).ToString(), 1, false},
        {12, "not a date", 13, true},
    };
    for (const Case& c : cases) {
        profile().DeleteAll();
        profile().SetInt(keys::RewardGiven(0), 1);
        profile().SetInt(DailyRewards::kLastDayKey, c.lastDay);
        if (!c.lastClaim.empty()) profile().SetString(DailyRewards::kLastClaimKey, c.lastClaim);
        // The log carries over from case to case, so only warnings added by this Open count.
        const int warnings = log().Count("cannot be read");
        Open("MainMenu");
        EXPECT_EQ(Package().availableReward, c.claimable) << c.lastDay << " " << c.lastClaim;
        EXPECT_EQ(log().Count("cannot be read") > warnings, c.warned) << c.lastClaim;
    }
}

TEST_F(DailyRewardsTest, TheScreensResetOffersDayOneAgain) {
    profile().SetInt(keys::RewardGiven(0), 1);
    Open("MainMenu");
    OpenScreen();
    ASSERT_TRUE(Press("MainMenu", "DailyRewardsScreen/Claim"));
    Show(Ref<GameObject>(At("MainMenu", "DailyRewardsScreen/Debug")));
    // Moves on by an hour, which is too little after a claim: the next day needs 24.
    ASSERT_TRUE(Press("MainMenu", "DailyRewardsScreen/Debug/NextHour"));
    EXPECT_FALSE(ShownAt("MainMenu", "DailyRewardsScreen/Claim"));
    // Clears the moved time as well as the claim, so day one is on offer again at the real clock
    // time.
    ASSERT_TRUE(Press("MainMenu", "DailyRewardsScreen/Debug/Reset"));
    Frames(1);
    EXPECT_EQ(Package().debugTime, 0);
    EXPECT_TRUE(CellShows(1, "Glow"));
    EXPECT_FALSE(CellShows(1, "Claimed"));
    EXPECT_TRUE(ShownAt("MainMenu", "DailyRewardsScreen/Claim"));
}

}  // namespace
}  // namespace ft::test
