/*
 * Damage or a touch sets the mine off, a delayed call then runs the blast, and the blast destroys
 * the object. Two flags keep the sequence one-way: detonated lets the delay start once, exploded
 * lets the blast run once. Calling Explode directly skips the delay.
 */
#include "platform/framework/LandMine.h"

#include <set>

#include "platform/engine/Physics.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PointSound.h"

namespace ft {

void LandMine::ApplyDamage(float damage) {
    if (detonated) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) SetOff();
}

void LandMine::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    bool player = o.CompareTag("Player") || o.GetComponentInParent<PlayerBody>();
    bool soldier = o.layer == layers::kSoldier;
    if (player || soldier) SetOff();
}

void LandMine::SetOff() {
    if (detonated) return;
    detonated = true;
    Invoke("Explode", armDelay, [this] { Explode(); });
}

void LandMine::Explode() {
    if (exploded) return;
    exploded = true;
    Vector3 here = transform().position();
    if (explosionEffect) Instantiate(*explosionEffect, here, Quaternion::identity());
    PointSound::PlayClipAt(world(), explosionSound, here, 1.0f, 1.0f, 1.0f, 1.0f, 500.0f);

    // One hurt per victim, however many colliders it has inside the blast.
    std::set<const Object*> hurt;
    for (Collider* c : Physics::OverlapSphere(world(), here, radius, Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        GameObject& o = c->gameObject();
        if (&o == &gameObject()) continue;
        // Falloff uses the collider's nearest point: with damage 120 and radius 5, a point 2 units
        // away takes 120 * (1 - 2/5) = 72, and the clamp gives 0 from 5 units on.
        float amount = explosionDamage * Mathf::Clamp01(1.0f - Vector3::Distance(here, c->ClosestPoint(here)) / radius);
        if (auto* body = o.GetComponentInParent<PlayerBody>()) {
            if (hurt.insert(body).second && amount >= 1.0f) body->ApplyDamage(amount);
        } else if (DamageReceiver* r = FindReceiver(o, {ReceiverKind::HitLocation, ReceiverKind::Explosive})) {
            // Keyed by victim() rather than by receiver, so several hit locations that report the
            // same victim count once.
            if (hurt.insert(r->victim()).second && amount >= 1.0f) {
                HitRecord record;
                record.damage = amount;
                record.attackerPosition = here;
                record.attacker = &gameObject();
                record.explosion = true;
                r->ApplyDamage(record);
            }
        }
        // An impulse is divided by mass, so multiplying by it here gives light and heavy bodies
        // the same change of speed.
        if (Rigidbody* rb = c->attachedRigidbody())
            rb->AddExplosionForce(blastForce * rb->mass, here, radius, 1.0f, ForceMode::Impulse);
    }
    Destroy(&gameObject());
}

}  // namespace ft
