/*
 * Both pickup classes end in HandOver, which grants the gun, equips it and hides the holder; one
 * waits for Pickit, the other acts on entry. GrantPickupGun stands apart so that other pickups can
 * grant without equipping.
 */
#include "combat/pickups/WeaponPickInGame.h"

#include "combat/weapons/PlayerWeapons.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Random.h"
#include "platform/framework/GunUnit.h"

namespace ft {

namespace {
// Hands the gun over and clears the spot where it lay.
void HandOver(const Ref<PlayerWeapons>& weapons, int index, const Ref<GameObject>& holder, Component& by) {
    // The grant also covers a missing rig: it returns null, so weapons is not dereferenced below
    // and the holder stays visible.
    if (!GrantPickupGun(weapons.get(), index, by)) return;
    weapons->pick_weapon(index);
    Hide(holder);
    by.Log("Picked up a gun: weapon " + std::to_string(index));
}
}  // namespace

GunUnit* GrantPickupGun(PlayerWeapons* weapons, int weaponIndex, Component& by) {
    GunUnit* unit = weapons ? weapons->UnitAt(weaponIndex) : nullptr;
    if (!unit) {
        by.LogWarning("Gun pickup: no weapon " + std::to_string(weaponIndex) + " on the player's rig; nothing given");
        return nullptr;
    }
    unit->haveWeapon = true;
    // The draw replaces the count instead of adding to it: a gun holding 90 rounds ends up with 10
    // to 29.
    unit->ammo = by.random().Range(10, 30);
    return unit;
}

void WeaponPickInGame::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player") Show(PanelAd);
}

void WeaponPickInGame::OnTriggerExit(Collider& other) { Hide(PanelAd); }

void WeaponPickInGame::Pickit() {
    HandOver(PlayerWeaponsRef, WeaponId, PickUpHolder, *this);
    Hide(PanelAd);  // the offer is answered
}

void WeaponPickInGame1::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player") HandOver(PlayerWeaponsRef, WeaponId, PickUpHolder, *this);
}

}  // namespace ft
