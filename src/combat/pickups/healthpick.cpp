#include "combat/pickups/healthpick.h"

#include <algorithm>

#include "match/GameManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Ui.h"
#include "platform/framework/HealthKitPickup.h"
#include "platform/framework/PlayerBody.h"

namespace ft {

void healthpick::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    HealthKitPickup* kit = healthKit ? healthKit->GetComponent<HealthKitPickup>() : nullptr;
    PlayerBody* body = other.gameObject().GetComponentInParent<PlayerBody>();
    if (!kit || !body || body->maximumHitPoints <= 0.0f || body->hitPoints < 1.0f) return;  // nothing to heal with or to heal
    kit->PickUpHealth(other.gameObject());
    const float share = kit->healthToAdd / body->maximumHitPoints;
    if (GameManager* gm = GameManager::instance.get()) {
        if (gm->HealthSlider) gm->HealthSlider->SetFillAmount(gm->HealthSlider->fillAmount() + share);
        // A mission's bar shows the controller's own pair; it heals by the same share, or the
        // next hit would take the kit's health back off the bar.
        if (gm->isLevelBased && gm->maxPlayerHealth > 0.0f)
            gm->playerHealth = std::min(gm->maxPlayerHealth, gm->playerHealth + share * gm->maxPlayerHealth);
    }
    Hide(pickupObject);
    Log("Player picked up health");
}

}  // namespace ft
