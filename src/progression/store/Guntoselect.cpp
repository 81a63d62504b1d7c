/*
 * Marks unit 16 as owned and loads it before picking the weapon, so the unit is stocked when it is
 * equipped.
 */
#include "progression/store/Guntoselect.h"

#include "combat/weapons/PlayerWeapons.h"
#include "platform/engine/Random.h"
#include "platform/framework/GunUnit.h"

namespace ft {

void Guntoselect::Gun() {
    if (!playerWeapons) return;
    if (GunUnit* unit = playerWeapons->UnitAt(16)) {
        unit->haveWeapon = true;
        unit->ammo = random().Range(10, 30);
    }
    playerWeapons->pick_weapon(16);
}

}  // namespace ft
