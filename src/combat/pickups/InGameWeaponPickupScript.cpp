/*
 * Draws a gun on every enable, shows its model and grants it through GrantPickupGun at once;
 * Collect later only hides the pickup and equips. weaponID links the two steps, holding the draw
 * first and the rig entry afterwards.
 */
#include "combat/pickups/InGameWeaponPickupScript.h"

#include "combat/pickups/WeaponPickInGame.h"
#include "combat/weapons/PlayerWeapons.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Random.h"
#include "platform/framework/GunUnit.h"

namespace ft {

void InGameWeaponPickupScript::Awake() { instance = this; }

void InGameWeaponPickupScript::OnEnable() {
    // The upper bound is exclusive, so the draw is 0 or 1 and also serves as the index into
    // weaponModels.
    weaponID = random().Range(0, 2);
    for (auto& model : weaponModels) Hide(model);
    if (auto* shown = TryAt(weaponModels, weaponID, log(), "weaponModels")) Show(*shown);
    Show(pickupObject);
    GrantPickupGun(PlayerWeaponsRef.get(), weaponID == 1 ? kFirstGun : kSecondGun, *this);
}

// A draw of 0 becomes entry 18 and a draw of 1 becomes entry 11, matching the grant made in
// OnEnable.
void InGameWeaponPickupScript::Collect() {
    // Once collected weaponID holds an entry, never 0, so a second visit equips the first gun.
    weaponID = weaponID != 0 ? kFirstGun : kSecondGun;
    Hide(pickupObject);
    if (PlayerWeaponsRef) PlayerWeaponsRef->pick_weapon(weaponID);
    Log("Picked up a gun: weapon " + std::to_string(weaponID));
}

void InGameWeaponPickupScript::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player") Collect();
}

void InGameWeaponPickupScript::pick(const Ref<GameObject>& obj) {
    Collect();
    Hide(obj);
}

void InGameWeaponPickupScript::ForNextLevel() {
    if (!PlayerWeaponsRef) return;
    // Only ownership is set for entry 2; its rounds stay as they were.
    if (GunUnit* unit = PlayerWeaponsRef->UnitAt(2)) unit->haveWeapon = true;
    PlayerWeaponsRef->pick_weapon(2);
}

}  // namespace ft
