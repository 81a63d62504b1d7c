/*
 * Reacts only to the Player tag, then deactivates its own object, so one activation gives at most
 * one injection.
 */
#include "combat/pickups/InjectionPick.h"

#include "match/GameManager.h"
#include "platform/engine/Collider.h"

namespace ft {

void InjectionPick::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player") return;
    if (GameManager* gm = GameManager::instance.get()) {
        Show(gm->injectionSprite);
        gm->SetInjection(1);
        gm->playInjectionSound();
    }
    gameObject().SetActive(false);
    Log("Picked");
}

}  // namespace ft
