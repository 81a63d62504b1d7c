/*
 * Draws the day cells and countdown from the daily-rewards package's state and pays a claim when
 * the package reports it. Awake finds the package, OnEnable subscribes to its events, and Start
 * builds the cells before drawing them. Once the package is initialized, a per-frame routine
 * advances its time and watches for the next reward. UpdateUI is where package state becomes cell
 * state; readyToClaim switches between the claim message and the countdown.
 */
#include "progression/daily/DailyRewardsInterface.h"

#include "platform/engine/Bounds.h"
#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {
using State = DailyRewardUI::DailyRewardState;

}  // namespace

void DailyRewardsInterface::Awake() {
    if (GameObject* o = world().FindWithTag(DailyRewards::kTag)) dailyRewards = o->GetComponent<DailyRewards>();
    if (!dailyRewards) LogWarning("Daily rewards screen: no daily-rewards package on an object tagged \"Daily_Rewards\"");
}

void DailyRewardsInterface::OnEnable() {
    if (!dailyRewards) return;
    Ref<DailyRewardsInterface> self(this);
    claimListener_ = dailyRewards->AddClaimPrizeListener([self](int day) {
        if (self) self->OnClaimPrize(day);
    });
    initializeListener_ = dailyRewards->AddInitializeListener([self](bool error, const std::string& m) {
        if (self) self->OnInitialize(error, m);
    });
    // A screen opened after the package has started would otherwise never hear that it is ready.
    if (dailyRewards->isInitialized) OnInitialize(false, {});
}

// Takes back both subscriptions made in OnEnable. Left in place, a screen closed and reopened
// would hear one claim twice and pay its coins twice.
void DailyRewardsInterface::OnDisable() {
    if (!dailyRewards) return;
    dailyRewards->RemoveClaimPrizeListener(claimListener_);
    dailyRewards->RemoveInitializeListener(initializeListener_);
}

void DailyRewardsInterface::Start() {
    InitializeDailyRewardsUI();
    if (panelDebug) panelDebug->SetActive(isDebug);
    UpdateUI();
}

// Days count from 1 and dailyRewardGo from 0, hence d - 1. A day without a cell is skipped, so a
// position in dailyRewardsUI need not match a day; use cell->day. Clearing first keeps a second
// call from doubling the cells.
void DailyRewardsInterface::InitializeDailyRewardsUI() {
    if (!dailyRewards) return;
    dailyRewardsUI.clear();
    const int days = static_cast<int>(dailyRewards->rewards.size());
    for (int d = 1; d <= days; ++d) {
        const Ref<GameObject>* go = TryAt(dailyRewardGo, d - 1, log(), "DailyRewardsInterface.dailyRewardGo");
        DailyRewardUI* cell = go && *go ? (*go)->GetComponent<DailyRewardUI>() : nullptr;
        if (!cell) continue;
        cell->day = d;
        cell->reward = dailyRewards->GetReward(d);
        cell->Initialize();
        dailyRewardsUI.emplace_back(cell);
    }
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) return;
    // Must come before the loop, which reads availableReward and lastReward.
    dailyRewards->RefreshRewardsState();
    bool claimable = false;
    for (const Ref<DailyRewardUI>& cell : dailyRewardsUI) {
        if (!cell) continue;
        // Tested before lastReward, so the claimable day wins if it meets both conditions. With
        // lastReward 3 and availableReward 4, days 1 to 3 are claimed, 4 can be claimed and 5
        // onwards must wait.
        if (cell->day == dailyRewards->availableReward) {
            cell->state = State::UNCLAIMED_AVAILABLE;
            claimable = true;
        } else if (cell->day <= dailyRewards->lastReward) {
            cell->state = State::CLAIMED;
        } else {
            cell->state = State::UNCLAIMED_UNAVAILABLE;
        }
        cell->Refresh();
    }
    if (buttonClaim) buttonClaim->gameObject().SetActive(claimable);
    if (claimable) SetText(textTimeDue, "You can claim your reward!");
    readyToClaim = claimable;
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& message) {
    if (error) {
        if (!message.empty()) LogWarning("Daily rewards: " + message);
        return;
    }
    UpdateUI();
    CheckTimeDifference();
    // OnInitialize can run again, from the event or from OnEnable; stopping the old loop keeps a
    // single one ticking.
    if (ticking_.running()) StopRoutine(ticking_);
    ticking_ = StartRoutine(TickTime(), "TickTime");
}

Routine DailyRewardsInterface::TickTime() {
    for (;;) {
        if (dailyRewards) dailyRewards->TickTime();
        CheckTimeDifference();
        co_await NextFrame();
    }
}

void DailyRewardsInterface::CheckTimeDifference() {
    // While a reward waits, the claim message must not be overwritten by the countdown.
    if (readyToClaim || !dailyRewards) return;
    if (dailyRewards->GetTimeDifference() <= 0) {
        readyToClaim = true;
        // UpdateUI has the last word on readyToClaim: it stays true only if some cell's day is the
        // available one.
        UpdateUI();
        return;
    }
    SetText(textTimeDue, "Come back in " + dailyRewards->GetFormattedTime() + " for your next reward");
}

// Pays nothing itself: the package answers a successful claim through the listener, and
// OnClaimPrize does the paying.
void DailyRewardsInterface::Claim_Button() {
    if (dailyRewards) dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

// The amount in the text comes from the package's reward record, but the coins paid come from
// DailyScreenCoins, so change both together. Day 5 pays 1000 coins; day 4 pays none and gives gun
// 4 instead.
void DailyRewardsInterface::OnClaimPrize(int day) {
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(Claim_sound);
    Show(panelReward);
    const Reward r = dailyRewards ? dailyRewards->GetReward(day) : Reward{};
    // An amount below 1 marks a reward named by its unit alone, so no number is shown.
    if (r.reward < 1)
        SetText(textReward, "You unlocked  " + r.unit + "!");
    else
        SetText(textReward, "You got " + std::to_string(r.reward) + " " + r.unit + "!");

    ProfileStore& p = profile();
    if (const int coins = economy::DailyScreenCoins(day)) p.AddInt(keys::Coins, coins);
    if (day == 4) {
        p.SetInt(keys::DailyRewardGun, 1);
        p.SetInt(keys::Gun(4), 1);
    }
    if (day == 7) p.SetInt(keys::DailyRewardGun, 2);  // its own picture stays on the pop-up
    if (day >= 1 && day <= 30 && day != 7 && imageReward) imageReward->sprite = r.sprite;
    SetText(top_bar_text, p.GetInt(keys::Coins));
}

void DailyRewardsInterface::Close_Reward_Given_Panel() { Hide(panelReward); }

void DailyRewardsInterface::Advanced_One_Day() {
    if (dailyRewards) dailyRewards->debugTime += DailyRewards::kDaySeconds;
    UpdateUI();
}

void DailyRewardsInterface::advance_one_hour() {
    if (dailyRewards) dailyRewards->debugTime += 3600;
    UpdateUI();
}

void DailyRewardsInterface::Reset_All_Values() {
    if (dailyRewards) {
        dailyRewards->Reset();
        dailyRewards->debugTime = 0;
        dailyRewards->lastRewardTime = DailyRewards::NeverClaimed();
    }
    // Without this CheckTimeDifference would keep returning at its first test and never look at
    // the reset package.
    readyToClaim = false;
}

}  // namespace ft
