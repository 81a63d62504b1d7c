/*
 * Draws one index that selects both the weapon number passed to wp and the model shown, so
 * weaponOrgGameID and weaponModels must keep the same order. The player's entry then swaps
 * pickupObject for the object carrying wp.
 */
#include "combat/pickups/WeaponPick.h"

#include "platform/engine/Bounds.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Random.h"
#include "platform/framework/WeaponPickup.h"

namespace ft {

void WeaponPick::Awake() { Hide(pickUP); }

void WeaponPick::OnEnable() {
    // Three entries give 0, 1 or 2; if the lookup below fails, wp keeps its earlier number.
    weaponID = random().Range(0, static_cast<int>(weaponOrgGameID.size()));
    if (const int* weapon = TryAt(weaponOrgGameID, weaponID, log(), "weaponOrgGameID"))
        if (wp) wp->weaponNumber = *weapon;
    for (size_t k = 0; k < weaponModels.size(); ++k)
        if (weaponModels[k]) weaponModels[k]->SetActive(static_cast<int>(k) == weaponID);
}

void WeaponPick::OnTriggerEnter(Collider& other) {
    LogError(other.gameObject().name);
    if (other.gameObject().tag != "Player") return;
    LogError("Entered");
    Hide(pickupObject);
    Log("Player Entered!");
    if (wp) wp->gameObject().SetActive(true);
}

}  // namespace ft
