/*
 * Builds the objects of two daily-reward features on the same 30-cell layout: a screen with its
 * reward package, and a calendar. The helpers turn day numbers and grants into rewards, captions
 * and cell rectangles; the public functions create the panels, cells and buttons, store pointers
 * to them in the components, and place them. The screen's cells start with blank texts and
 * pictures, whereas the calendar's are filled here from the economy's grants.
 */
#include "content/DailyRewardPanels.h"

#include <string>

#include "content/GunTable.h"
#include "content/MenuKit.h"
#include "platform/engine/World.h"
#include "platform/sdk/DailyRewardUI.h"
#include "platform/sdk/DailyRewards.h"
#include "progression/daily/CustomDailyReward.h"
#include "progression/daily/DailyRewardsInterface.h"
#include "progression/economy/Economy.h"

namespace ft::content {

namespace {
constexpr int kDays = 30;

// Ten cells a row, three rows, inside a 1600-wide panel.
Rect CellRect(int index) {
    // The index counts from 0, left to right and then down, and y grows upwards: index 23 is
    // column 3, row 2, so x is 200 + 462 = 662 and y is 690 - 300 = 390.
    const int col = index % 10, row = index / 10;
    return {200.0f + static_cast<float>(col) * 154.0f, 690.0f - static_cast<float>(row) * 150.0f, 140, 130};
}
// A dark backdrop that takes the touches meant for the menu beneath: the panel is modal.
void CalendarBackdrop(GameObject& panel) {
    auto& back = panel.AddComponent<Image>();
    back.color = kBackdrop;
}
// Lays out children by name, so it has to run once they all exist. Any child other than Day or
// Reward gets the middle, which is why the picture, the glow and the tick overlap: in a 140 by 130
// cell that area is 80 by 54, starting 30 in and 36 up.
void PlaceCellParts(GameObject& cell, Rect r) {
    Place(cell, r);
    for (GameObject* c : cell.children()) {
        if (c->name == "Day")
            Place(*c, {r.x, r.y + r.height - 36, r.width, 32}, {0.5f, 0.5f}, 24);
        else if (c->name == "Reward")
            Place(*c, {r.x, r.y + 4, r.width, 28}, {0.5f, 0.5f}, 20);
        else
            Place(*c, {r.x + 30, r.y + 36, r.width - 60, r.height - 76});
    }
}

// What each day of the screen pays (the screen grants it on the claim).
Reward ScreenDay(int day) {
    // Coins win whenever the day has some; of the coinless days, day 4 pays the gun and the others
    // the badge.
    if (const int coins = economy::DailyScreenCoins(day)) return {coins, "Coins", {"reward_coins"}};
    if (day == 4) return {0, "M4 Carbine", {"gun_4"}};
    return {0, "Veteran Badge", {"badge_veteran"}};
}

// A calendar cell's caption and picture, from what the day grants.
struct CalendarDay {
    std::string text, picture;
};
// The first match decides the whole caption: all guns hides any other part of the grant, and a
// single gun hides coins and grenades.
CalendarDay DescribeGrant(const economy::CalendarGrant& g) {
    if (g.allGuns) return {"Every gun in the store", "reward_all_guns"};
    if (g.gun) {
        const GunSpec* gun = FindGun(g.gun);
        // A gun the table lacks still gets a caption, such as "Gun 7" for number 7.
        return {gun ? gun->name : "Gun " + std::to_string(g.gun), "gun_" + std::to_string(g.gun)};
    }
    std::string text;
    if (g.coins) text = std::to_string(g.coins) + " Coins";
    // With 500 coins and 2 grenades the text is "500 Coins and 2 Grenades" beside the coin
    // picture; grenades alone drop the "and".
    if (g.grenades) text += (text.empty() ? "" : " and ") + std::to_string(g.grenades) + " Grenades";
    return {text, g.coins ? "reward_coins" : "reward_grenades"};
}
}  // namespace

GameObject& DailyRewardsPackage(World& w, GameObject* parent) {
    GameObject& o = w.CreateObject("DailyRewardsPackage", parent);
    o.tag = DailyRewards::kTag;
    auto& package = o.AddComponent<DailyRewards>();
    for (int d = 1; d <= kDays; ++d) package.rewards.push_back(ScreenDay(d));
    return o;
}

DailyRewardsInterface& DailyRewardsScreen(World& w, GameObject* parent, Text* coins) {
    GameObject& panel = Panel(w, "DailyRewardsScreen", parent, false);
    Speaker(panel, MakeClip("claim", 0.8f));
    auto& screen = panel.AddComponent<DailyRewardsInterface>();
    Ref<DailyRewardsInterface> s(&screen);
    auto bind = [s](void (DailyRewardsInterface::*op)()) {
        return [s, op] {
            if (s) ((*s).*op)();
        };
    };
    screen.Claim_sound = MakeClip("claim", 0.8f);
    screen.top_bar_text = coins;

    Label(w, "Title", &panel, "Daily Rewards");
    GameObject& days = w.CreateObject("Days", &panel);
    for (int d = 1; d <= kDays; ++d) {
        GameObject& cell = w.CreateObject("Day" + std::to_string(d), &days);
        auto& ui = cell.AddComponent<DailyRewardUI>();
        ui.textDay = &Label(w, "Day", &cell, "");
        ui.imageReward = &Picture(w, "Picture", &cell, "");
        ui.textReward = &Label(w, "Reward", &cell, "");
        Image& glow = Picture(w, "Glow", &cell, "cell_glow");
        glow.color = {1.0f, 0.84f, 0.3f, 0.5f};
        ui.claimableGlow = &glow.gameObject();
        Image& mark = Picture(w, "Claimed", &cell, "tick");
        mark.color = {0.3f, 0.9f, 0.4f, 1};
        ui.claimedMark = &mark.gameObject();
        // Appended in day order, so day d sits at index d - 1, as it does in the package's
        // rewards.
        screen.dailyRewardGo.emplace_back(&cell);
        PlaceCellParts(cell, CellRect(d - 1));
    }
    screen.textTimeDue = &Label(w, "TimeDue", &panel, "");
    screen.buttonClaim = &PushButton(w, "Claim", &panel, "Claim", bind(&DailyRewardsInterface::Claim_Button));
    PushButton(w, "Close", &panel, "Close", [p = Ref<GameObject>(&panel)] { Hide(p); });

    // The popup is a child of the screen's panel, so it can be seen only while the screen itself
    // is open.
    GameObject& reward = Panel(w, "RewardPopup", &panel, false);
    screen.textReward = &Label(w, "Text", &reward, "");
    screen.imageReward = &Picture(w, "Picture", &reward, "");
    PushButton(w, "OK", &reward, "OK", bind(&DailyRewardsInterface::Close_Reward_Given_Panel));
    screen.panelReward = &reward;

    GameObject& debug = Panel(w, "Debug", &panel, false);
    PushButton(w, "NextDay", &debug, "+1 day", bind(&DailyRewardsInterface::Advanced_One_Day));
    PushButton(w, "NextHour", &debug, "+1 hour", bind(&DailyRewardsInterface::advance_one_hour));
    PushButton(w, "Reset", &debug, "Reset", bind(&DailyRewardsInterface::Reset_All_Values));
    screen.panelDebug = &debug;

    CalendarBackdrop(panel);
    Place(panel, {120, 100, 1680, 880});
    // The name looked up must match the one given at creation above, since the result is used at
    // once.
    Place(*panel.FindChild("Title"), {560, 880, 800, 80}, {0.5f, 0.5f}, 56);
    Place(screen.textTimeDue->gameObject(), {360, 220, 1200, 60}, {0.5f, 0.5f}, 36);
    Place(*panel.FindChild("Claim"), {700, 130, 240, 80}, {0.5f, 0.5f}, 36);
    Place(*panel.FindChild("Close"), {980, 130, 240, 80}, {0.5f, 0.5f}, 36);
    PlaceDialog(reward, 900, 420);
    Place(screen.imageReward->gameObject(), {900, 440, 120, 120});
    PlaceGrid(debug, {1500, 860, 200, 60}, 1, 0, 10);
    return screen;
}

CustomDailyReward& RewardCalendar(World& w, GameObject* parent, Text* coins) {
    GameObject& root = w.CreateObject("Calendar", parent);
    Speaker(root, MakeClip("reward", 1.0f));
    auto& cal = root.AddComponent<CustomDailyReward>();
    cal.Claim_sound = MakeClip("claim", 0.8f);
    cal.rewardClip = MakeClip("reward", 1.0f);
    cal.playerCoins = coins;

    // The component sits on the root and only this panel starts hidden, so closing the panel
    // leaves the component running.
    GameObject& panel = Panel(w, "DailyRewardsPanel", &root, false);
    Speaker(panel, MakeClip("claim", 0.8f));
    cal.DailyRewardsPanel = &panel;
    Label(w, "Title", &panel, "Reward Calendar");
    GameObject& days = w.CreateObject("Days", &panel);
    // Sized before the loops because both the cells and the grants write by index.
    cal.rewards.resize(kDays);
    for (int d = 0; d < kDays; ++d) {
        // Children by position: 0 frame, 1 day, 2 picture, 3 the claimed mark.
        GameObject& cell = w.CreateObject("Day" + std::to_string(d + 1), &days);
        auto& button = cell.AddComponent<Button>();
        Picture(w, "Frame", &cell, "cell_frame").color = {0.16f, 0.19f, 0.24f, 1};
        Label(w, "Day", &cell, "Day " + std::to_string(d + 1));
        Picture(w, "Picture", &cell, "").color = {1, 1, 1, 0};  // a plain day shows no picture
        Image& mark = Picture(w, "Claimed", &cell, "tick");
        mark.color = {0.3f, 0.9f, 0.4f, 1};
        mark.gameObject().SetActive(false);
        // The button is also the way back to the cell: the grant loop below goes through it to
        // find the picture.
        cal.rewards[static_cast<size_t>(d)].btnComponent = &button;
        PlaceCellParts(cell, CellRect(d));
    }
    // Runs after the cells exist, since it reaches them through btnComponent. The day counts from
    // 0 and must stay below 30: a grant for day 6 fills the cell captioned "Day 7". A second grant
    // for the same day would replace the first one's picture and text.
    for (const economy::CalendarGrant& g : economy::CalendarGrants()) {
        const CalendarDay c = DescribeGrant(g);
        CustomReward& r = cal.rewards[static_cast<size_t>(g.day)];
        r.hasReward = true;
        r.rewardImage = {c.picture};
        r.rewardString = c.text;
        if (auto* pic = r.btnComponent->gameObject().FindChild("Picture")) {
            pic->GetComponent<Image>()->sprite = {c.picture};
            // Undoes the zero alpha set when the cell was made; without this the picture would
            // stay invisible.
            pic->GetComponent<Image>()->color = {1, 1, 1, 1};
        }
    }
    cal.currentTimer = &Label(w, "Timer", &panel, "");
    // Created with an empty callback, like the claim button below; the calendar holds both through
    // its fields.
    cal.closeBtn = &PushButton(w, "CloseCalendar", &panel, "Close", {});
    cal.advanceDayBtn = &PushButton(w, "AdvanceDay", &panel, "+1 day", [c = Ref<CustomDailyReward>(&cal)] {
        if (c) c->Advanced_One_Day();
    });

    GameObject& reward = Panel(w, "RewardPanel", &panel, false);
    cal.RewardPanel = &reward;
    cal.headingTxt = &Label(w, "Heading", &reward, "");
    cal.rewardImg = &Picture(w, "Picture", &reward, "");
    cal.rewardTxt = &Label(w, "Text", &reward, "");
    cal.claimButton = &PushButton(w, "ClaimReward", &reward, "Claim", {});

    CalendarBackdrop(panel);
    Place(panel, {120, 100, 1680, 880});
    Place(*panel.FindChild("Title"), {560, 880, 800, 80}, {0.5f, 0.5f}, 56);
    Place(cal.currentTimer->gameObject(), {360, 220, 1200, 60}, {0.5f, 0.5f}, 36);
    Place(*panel.FindChild("CloseCalendar"), {840, 130, 240, 80}, {0.5f, 0.5f}, 36);
    Place(*panel.FindChild("AdvanceDay"), {1500, 130, 200, 80}, {0.5f, 0.5f}, 30);
    PlaceDialog(reward, 900, 480);
    // The reward's picture, what it is under it, and the claim below both.
    Place(cal.rewardTxt->gameObject(), {560, 400, 800, 44}, {0.5f, 0.5f}, 36);
    // From the bottom up, the claim spans 320 to 390, the text 400 to 444 and the picture 450 to
    // 570, so none overlaps.
    Place(cal.rewardImg->gameObject(), {900, 450, 120, 120});
    Place(cal.claimButton->gameObject(), {830, 320, 260, 70}, {0.5f, 0.5f}, 36);
    return cal;
}

}  // namespace ft::content
