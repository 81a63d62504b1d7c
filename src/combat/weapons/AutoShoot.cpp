/*
 * Fires the player's active gun while the saved setting is 1 and the aim rests on a living enemy.
 * Update casts the ray, ShouldFire judges what it struck, and myNpcHealth keeps the health that
 * was last looked up.
 */
#include "combat/weapons/AutoShoot.h"

#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/NpcHealth.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void AutoShoot::Awake() {
    if (!instance) instance = this;  // the first one that wakes
}

void AutoShoot::ToggleSaved(ProfileStore& profile) {
    // Only 0 and 1 are flipped; another stored value is left as it is.
    const int on = profile.GetInt(keys::AutoShoot);
    if (on == 0)
        profile.SetInt(keys::AutoShoot, 1);
    else if (on == 1)
        profile.SetInt(keys::AutoShoot, 0);
}

void AutoShoot::OnAutoFire() { ToggleSaved(profile()); }

bool AutoShoot::ShouldFire(const RaycastHit& hit) {
    GameObject* target = hit.gameObject();
    myNpcHealth = target ? target->GetComponentInParent<NpcHealth>() : nullptr;
    // Health is sought up the parents, but the tag is read from the struck object itself. A null
    // target leaves myNpcHealth null, so the first test ends the check before the tag is read.
    if (!myNpcHealth || target->tag != "Flesh" || myNpcHealth->Friend) return false;
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->playerHealth <= 0.0f) return false;
    return myNpcHealth->hitPoints > 0.0f;
}

void AutoShoot::Update() {
    // Switched off, nothing looks along the aim: no ray (most players never switch it on).
    if (profile().GetInt(keys::AutoShoot) != 1) {
        myNpcHealth = nullptr;
        return;
    }
    RaycastHit hit;
    if (!Physics::Raycast(world(), transform().position(), transform().forward(), hit, Physics::Infinity, aimMask,
                          QueryTriggerInteraction::Ignore))
        return;
    if (!ShouldFire(hit) || !playerWeapons) return;
    // The loop does not stop at the first match: each active entry that has a GunUnit fires.
    for (const Ref<GameObject>& entry : playerWeapons->weaponOrder)
        if (entry && entry->activeInHierarchy())
            if (GunUnit* unit = entry->GetComponent<GunUnit>()) unit->Fire();
}

}  // namespace ft
