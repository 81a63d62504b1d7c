#include "progression/rewards/BonusReward.h"

#include <cstdio>

#include <cstdlib>
#include <string_view>
#include <variant>

#include "combat/weapons/PlayerWeapons.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Clock.h"
#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

int BonusReward::Stage() const { return profile().GetInt(keys::GiftStage); }

void BonusReward::SetClaimable(bool on) {
    if (auto* image = GetComponent<Image>()) image->raycastTarget = on;
    if (auto* button = GetComponent<Button>()) button->interactable = on;
}

void BonusReward::Start() {
    SetClaimable(false);
    if (!profile().HasKey(keys::GiftStage)) profile().SetInt(keys::GiftStage, 0);
    if (Stage() == 2) gameObject().SetActive(false);
    if (!wep) {
        auto rigs = world().FindObjectsOfType<PlayerWeapons>();
        if (!rigs.empty()) wep = rigs.front();
    }
}

void BonusReward::Update() {
    const int stage = Stage();
    if (stage > 1) {
        if (auto* group = GetComponent<CanvasGroup>()) group->interactable = false;
        return;
    }
    CheckReward(stage);
}

// The saved text as stored, read without a copy; null when the key holds no text.
const std::string* BonusReward::StoredLastClaimed() const {
    const ProfileStore::Value* raw = profile().Raw(keys::LastClaimed);
    return raw ? std::get_if<std::string>(raw) : nullptr;
}

// A text that no longer reads as a date (say, after the device's date format changed) cannot
// give a wait: the wait restarts from now rather than handing the gift out or never again.
// The text is parsed again only when it changes, which it rarely does, not every frame.
DateTime BonusReward::LastClaimedOrNow(const DateTime& now, const std::string* stored) {
    const std::string_view text = stored ? std::string_view(*stored) : std::string_view();
    if (!parsed_ || text != parsedText_) {
        parsedText_.assign(text);
        parsed_ = DateTime::TryParse(parsedText_);
    }
    if (parsed_) return *parsed_;
    LogWarning("Gift: \"LastClaimed\" \"" + parsedText_ + "\" is not a date; the wait restarts from now");
    profile().SetString(keys::LastClaimed, now.ToString());
    return now;
}

void BonusReward::CheckReward() { CheckReward(Stage()); }

// Runs every frame on the HUD: the saved values are read once each.
void BonusReward::CheckReward(int stage) {
    const DateTime now = world().clock().Now();
    const std::string* stored = StoredLastClaimed();
    if (!stored || stored->empty()) {
        profile().SetString(keys::LastClaimed, now.ToString());
        stored = StoredLastClaimed();
    }
    if (gunImg)
        if (const Sprite* s = TryAtQuiet(gunSprites, stage)) gunImg->sprite = *s;
    const int* wait = warnedNoWait_ ? TryAtQuiet(claimTime, stage) : TryAt(claimTime, stage, log(), "claimTime");
    if (!wait) {
        warnedNoWait_ = true;  // a scene without this stage's wait keeps the gift closed
        SetClaimable(false);
        return;
    }
    const int64_t left = SecondsBetween(LastClaimedOrNow(now, stored).AddMinutes(*wait), now);
    if (left <= 0) {
        SetText(t, "Claim Now!");
        SetClaimable(true);
    } else {
        SetClaimable(false);
        // The wait shown changes once a second: spelt out only then.
        if (left != shownLeft_ || shownWait_.empty()) {
            shownLeft_ = left;
            shownWait_ = Countdown(left);
        }
        SetText(t, shownWait_);
    }
}

std::string BonusReward::Countdown(int64_t secondsLeft) {
    // Read as a clock: minutes and seconds, hours in front once there are any, and days and
    // hours alone once the wait is longer than a day.
    const long long s = std::llabs(secondsLeft);
    char out[48];
    if (s >= 86400)
        std::snprintf(out, sizeof out, "%lld d %lld h", s / 86400, s / 3600 % 24);
    else if (s >= 3600)
        std::snprintf(out, sizeof out, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(out, sizeof out, "%lld:%02lld", s / 60, s % 60);
    return out;
}

void BonusReward::ClaimPrize() {
    const int stage = Stage();
    if (stage > 1) return;  // both gifts given
    if (auto* button = GetComponent<Button>()) button->interactable = false;
    profile().SetString(keys::LastClaimed, world().clock().Now().ToString());
    Log("Claimed");
    Log("IstTime Pref before: " + std::to_string(stage));
    Log("IstTime Pref after: " + std::to_string(stage));
    BtnOnWeaponChangeByIDGift();
    profile().SetInt(keys::GiftStage, stage + 1);
    if (stage + 1 == 2) gameObject().SetActive(false);
}

void BonusReward::BtnOnWeaponChangeByIDGift() {
    const int stage = Stage();
    const int gun = stage == 0 ? 7 : stage == 1 ? 14 : -1;
    if (gun < 0) return;
    if (wep) {
        wep->Claimed(gun);
    } else {
        profile().SetInt(keys::CurrentGun, gun);  // no rig here (the menu): it is in hand next level
    }
    if (stage == 0) SetClaimable(false);
    profile().SetInt(keys::Gun(gun), 1);
}

}  // namespace ft
