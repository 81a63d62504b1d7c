/*
 * Copies the grenade template at the hand and gives the copy a single forward impulse, while
 * throwVelocity tells the brain what speed that impulse produces.
 */
#include "combat/soldiers/ThrowGrenade.h"

#include "combat/soldiers/NPCAttack.h"
#include "match/GameManager.h"
#include "platform/engine/Rigidbody.h"

namespace ft {

void ThrowGrenade::Start() { nPCAttack = GetComponentInParent<NPCAttack>(); }
// Start's look-up learns its cast at load rather than in the fight.
void ThrowGrenade::OnCopiesReady(int count) { (void)GetComponentInParent<NPCAttack>(); }

float ThrowGrenade::throwVelocity() const {
    const Rigidbody* body = grenadeTemplate ? grenadeTemplate->GetComponent<Rigidbody>() : nullptr;
    // An impulse changes speed by impulse / mass, so a throwSpeed of 10 on a mass of 2 gives 5.
    // Without a body or a positive mass, throwSpeed is returned undivided.
    return body && body->mass > 0.0f ? throwSpeed / body->mass : throwSpeed;
}

void ThrowGrenade::OnThrowGrenade() {
    if (!grenadeTemplate || !hand) return;
    GameObject& g = Instantiate(*grenadeTemplate, hand->transform().position(), hand->transform().rotation());
    if (auto* body = g.GetComponent<Rigidbody>()) body->AddForce(hand->transform().forward() * throwSpeed, ForceMode::Impulse);
    if (GameManager* gm = GameManager::instance.get()) Show(gm->grenadeIndicator);
}

}  // namespace ft
