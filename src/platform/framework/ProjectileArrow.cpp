#include "platform/framework/ProjectileArrow.h"

#include "combat/ExplosiveObject.h"
#include "combat/LocationDamage.h"
#include "platform/engine/Physics.h"
#include "platform/framework/BreakableProp.h"
#include "platform/framework/FallingFruit.h"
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
    Vector3 flew = body ? body->velocity.normalized() : transform().forward();
    if (body) {
        body->velocity = Vector3::zero();
        body->isKinematic = true;
    }
    // Stuck arrows ride along without touching anything.
    if (boxCollider) boxCollider->isTrigger = true;
    transform().SetPosition(point);
    gameObject().SetParent(&what);

    if (auto* part = what.GetComponent<LocationDamage>())
        part->ApplyDamage(damage, flew, point - flew, &gameObject(), true, false);
    else if (auto* bomb = what.GetComponent<ExplosiveObject>())
        bomb->ApplyDamage(damage);
    else if (auto* prop = what.GetComponent<BreakableProp>())
        prop->ApplyDamage(damage);
    else if (auto* fruit = what.GetComponent<FallingFruit>())
        fruit->ApplyDamage(damage);
    else if (auto* mine = what.GetComponent<LandMine>())
        mine->ApplyDamage(damage);
}

void ProjectileArrow::Release() {
    gameObject().SetParent(nullptr);
    if (body) body->isKinematic = false;
    if (boxCollider) boxCollider->isTrigger = false;
    gameObject().tag = "Usable";
    stuck = false;
    stuckIn = nullptr;
    falling = true;
}

}  // namespace ft
