/*
 * Rewrites the label every frame from the current gun: 12 left with 90 in reserve reads "12/90".
 */
#include "presentation/hud/AmmoDisplay.h"

#include "combat/weapons/PlayerWeapons.h"
#include "platform/framework/GunUnit.h"

namespace ft {

void AmmoDisplay::LateUpdate() {
    if (!label) return;
    GunUnit* gun = weapons ? weapons->CurrentGunUnitComponent.get() : nullptr;
    // Throwables get the dash as well.
    if (!gun || gun->meleeSwing || gun->isThrowable) {
        label->text = "-";
        return;
    }
    label->text = std::to_string(gun->bulletsLeft) + "/" + std::to_string(gun->ammo);
}

}  // namespace ft
