/*
 * Moves an arrow through flying, stuck and falling, held in two flags. A collision in flight leads
 * to StickInto, which freezes the body, attaches the arrow to what it met and only then passes on
 * the damage, so the receiver finds it already in place. Release undoes the attachment and leaves
 * the arrow falling.
 */
#include "platform/framework/ProjectileArrow.h"

#include "platform/engine/Physics.h"
#include "platform/framework/BreakableProp.h"
#include "platform/framework/FallingFruit.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/LandMine.h"

namespace ft {

void ProjectileArrow::Awake() {
    if (!body) body = GetComponent<Rigidbody>();
    if (!boxCollider) boxCollider = GetComponent<BoxCollider>();
}

void ProjectileArrow::OnCollisionEnter(Collision& collision) {
    if (stuck || falling || !collision.gameObject) return;
    StickInto(*collision.gameObject, collision.point());
}

void ProjectileArrow::StickInto(GameObject& what, Vector3 point) {
    if (stuck) return;
    stuck = true;
    stuckIn = &what;
    // Read before the velocity is cleared below, since the damage record needs the direction of
    // flight.
    Vector3 flew = body ? body->velocity.normalized() : transform().forward();
    if (body) {
        body->velocity = Vector3::zero();
        body->isKinematic = true;
    }
    // Stuck arrows ride along without touching anything.
    if (boxCollider) boxCollider->isTrigger = true;
    transform().SetPosition(point);
    gameObject().SetParent(&what);

    using K = ReceiverKind;
    if (DamageReceiver* r = FindReceiver(what, {K::HitLocation, K::Explosive, K::Prop, K::Fruit, K::Mine})) {
        HitRecord record;
        record.damage = damage;
        record.direction = flew;
        record.attackerPosition = point - flew;
        record.attacker = &gameObject();
        record.byPlayer = true;
        r->ApplyDamage(record);
    }
}

void ProjectileArrow::Release() {
    gameObject().SetParent(nullptr);
    if (body) body->isKinematic = false;
    if (boxCollider) boxCollider->isTrigger = false;
    gameObject().tag = "Usable";
    stuck = false;
    stuckIn = nullptr;
    // Left set, so that OnCollisionEnter does not take the landing for a new hit.
    falling = true;
}

}  // namespace ft
