/*
 * Looks up the selected level in a fixed table of gun rewards, then either grants that gun or
 * gives way to the win dialog. A grant marks the gun as owned, puts it in hand and sets the
 * reward's flag; the ownership and the flag are checked first, so reopening the screen does not
 * grant it again.
 */
#include "progression/rewards/RewardedWeaponHandlerScript.h"

#include <string>

#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/rewards/RewardScreenControls.h"

namespace ft {

using namespace rewardscreen;

namespace {

struct WeaponReward {
    int level, gun;
    const char* caption;
    int flag;  // "Reward" + flag, and the picture index + 1
};
// Winning level 23 gives gun 19, sets reward flag 3 and shows picture 2.
constexpr WeaponReward kWeaponRewards[] = {
    {2, 8, "AK47 Rifle!", 1}, {8, 10, "CQ16", 2}, {23, 19, "Gold AK47", 3}, {28, 20, "Gold HMG", 4}};

}  // namespace

void RewardedWeaponHandlerScript::OnEnable() {
    HideControls(controllerCanvas, objToDisable);
    SoloModeHandlerScript* spawner = SoloModeHandlerScript::instance.get();
    const WeaponReward* reward = nullptr;
    // Without a spawner no row matches, which leads to the win dialog.
    for (const WeaponReward& r : kWeaponRewards)
        if (spawner && r.level == spawner->selectedLevelCount) reward = &r;
    ProfileStore& p = profile();
    // Nothing to grant, or granted already (the gun may have come another way): the win dialog.
    if (!reward || p.GetInt(keys::Gun(reward->gun)) != 0 || p.GetInt(keys::Reward(reward->flag)) == 1) {
        gameObject().SetActive(false);
        Show(missionComplete);
        return;
    }
    p.SetInt(keys::Gun(reward->gun), 1);
    p.SetInt(keys::CurrentGun, reward->gun);
    SetText(rewardText, reward->caption);
    // The gun is already saved by now, so a missing picture costs only the image.
    if (rewardWeaponImage)
        if (const Sprite* s = TryAt(rewardWeaponSprites, reward->flag - 1, log(), "rewardWeaponSprites"))
            rewardWeaponImage->overrideSprite = *s;
    p.SetInt(keys::Reward(reward->flag), 1);
    Log("Weapon reward: gun " + std::to_string(reward->gun) + " for level " + std::to_string(reward->level));
}

}  // namespace ft
