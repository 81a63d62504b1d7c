/*
 * Runs the gun choice of an air drop. Enabling draws one of four sets and makes its three buttons
 * usable; each gun method passes its fixed weapon index to Take, where weaponID doubles as the
 * mark that a gun was taken. Taking and closing both hide the drop and set the time scale back to
 * 1.
 */
#include "progression/store/ActiveGun.h"

#include "combat/weapons/PlayerWeapons.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/framework/GunUnit.h"
#include "progression/menu/ScreenHelpers.h"

namespace ft {

namespace {
// The three buttons each draw offers.
constexpr int kOffers[4][3] = {{1, 3, 5}, {0, 2, 4}, {0, 1, 3}, {2, 4, 5}};
}  // namespace

void ActiveGun::OnEnable() {
    rewardgunID = random().Range(0, 4);
    // Draw 3 offers buttons 2, 4 and 5; with only five buttons in the list, 5 is skipped.
    for (int b : kOffers[rewardgunID]) {
        if (static_cast<size_t>(b) >= rewardbutton.size()) continue;
        const Ref<GameObject>& button = rewardbutton[static_cast<size_t>(b)];
        screen::SetInteractable(button, true);
        screen::SetShown(screen::ChildAt(button, 2), false);
    }
}

void ActiveGun::Take(int index) {
    // Zero stands for nothing taken, so a weapon with index 0 could not close the drop to further
    // picks.
    if (weaponID != 0) return;  // this drop has given its gun
    weaponID = index;
    if (playerWeapons) {
        if (GunUnit* unit = playerWeapons->UnitAt(weaponID))
            unit->haveWeapon = true;
        else
            LogWarning("Air drop: the weapon list has no weapon " + std::to_string(weaponID));
        playerWeapons->pick_weapon(weaponID);
    }
    Hide(AirDrops);
    Hide(gunn);
    time().timeScale = 1.0f;
}

void ActiveGun::Gunmini() { Take(15); }
void ActiveGun::Gunhmg() { Take(13); }
void ActiveGun::Gunshot() { Take(7); }
void ActiveGun::GunAK() { Take(12); }
void ActiveGun::Gunm4() { Take(4); }
void ActiveGun::Gunhmg1() { Take(14); }
void ActiveGun::Gunmini1() { Take(16); }

// Closing without a gun resumes play too: nothing else would.
void ActiveGun::OffSet() {
    Hide(AirDrops);
    Hide(gunn);
    time().timeScale = 1.0f;
}

}  // namespace ft
