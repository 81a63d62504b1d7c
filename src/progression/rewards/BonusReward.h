// BonusReward: the timed gift button. Two guns, the first once its wait from the first sighting
// has run down, the second a further wait after the first claim. The whole state lives in the
// profile ("1stTime", "LastClaimed"), so the wait runs on across levels and restarts, on the
// device's local clock.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

class PlayerWeapons;

class BonusReward : public Component {
    FT_COMPONENT(BonusReward)
public:
    Ref<Text> t;  // the caption: the countdown or "Claim Now!"
    int timeToClaim = 1440;  // kept for the scene; the waits come from claimTime
    std::vector<int> claimTime;  // minutes before each gift, from the previous claim
    Ref<PlayerWeapons> wep;  // the level's weapon rig; none in the menu
    Ref<Image> gunImg;
    std::vector<Sprite> gunSprites;  // the gun of each stage's gift

    void Start() override;
    void Update() override;
    void CheckReward();
    void ClaimPrize();
    void BtnOnWeaponChangeByIDGift();

    static std::string Countdown(int64_t secondsLeft);  // "d:h:m:s", no leading zeros

private:
    int Stage() const;
    void CheckReward(int stage);
    DateTime LastClaimedOrNow(const DateTime& now, const std::string* stored);
    const std::string* StoredLastClaimed() const;
    void SetClaimable(bool on);
    bool warnedNoWait_ = false;
    int64_t shownLeft_ = 0;  // the wait last spelt out, and how
    std::string shownWait_;
    std::string parsedText_;  // the saved text last parsed, and what it gave
    std::optional<DateTime> parsed_;
};

}  // namespace ft
