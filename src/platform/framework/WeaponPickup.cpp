/*
 * Hands its weapon to a rig when the player enters, looking under the player first and then
 * anywhere in the world.
 */
#include "platform/framework/WeaponPickup.h"

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/framework/GameHooks.h"

namespace ft {

void WeaponPickup::OnTriggerEnter(Collider& other) {
    if (taken || other.gameObject().tag != "Player") return;
    WeaponRigHooks* rig = other.gameObject().GetComponentInChildren<WeaponRigHooks>();
    if (!rig) rig = world().FindObjectOfType<WeaponRigHooks>();
    if (!rig || !rig->TakeWeapon(weaponNumber, ammo)) return;  // stays for a rig that can take it
    // Set only once the rig accepts, so a refused pickup can be tried again on a later entry.
    taken = true;
    Log("Picked up weapon " + std::to_string(weaponNumber));
    gameObject().SetActive(false);
}

}  // namespace ft
