/*
 * Records each effect request and, for impacts and explosions, then spawns the matching template
 * if there is one. The record comes first, so a request leaves a trace even when no object
 * appears. Tracers are only recorded.
 */
#include "platform/framework/ShotEffects.h"

#include "platform/engine/Collider.h"
#include "platform/framework/GameHooks.h"
#include "platform/store/ProfileStore.h"

namespace ft {

void ShotEffects::BulletTracers(Vector3 direction, Vector3 position, float tracerDist, float swimTracerDist, bool isPlayer) {
    tracers.push_back({direction, position, tracerDist, swimTracerDist, isPlayer});
}

void ShotEffects::ImpactEffects(Collider& hitCollider, Vector3 hitPoint, bool isNpc, bool isMelee, Vector3 hitNormal) {
    GameObject& hitObj = hitCollider.gameObject();
    impacts.push_back({hitObj.tag, hitPoint, hitNormal, isNpc, isMelee, hitObj.layer});
    // Holes only on hard surfaces: flesh bleeds instead, and a melee blow leaves no hole.
    if (!leaveDecals || !bulletHoleTemplate || isMelee || hitObj.CompareTag("Flesh")) return;
    // A near-zero normal gives no direction to look along, so the hole then faces up. The small
    // offset lifts it off the surface, and the parent makes it move with the object hit.
    Quaternion facing = Quaternion::LookRotation(hitNormal.sqrMagnitude() > 1e-6f ? hitNormal : Vector3::up());
    GameObject& hole = Instantiate(*bulletHoleTemplate, hitPoint + hitNormal * 0.01f, facing);
    hole.SetParent(&hitObj);
}

void ShotEffects::ExplosionEffect(Vector3 position, bool second) {
    const int selected = power::Selected(profile());
    Ref<GameObject> effect = propExplosion;
    // Prop blasts keep propExplosion whatever the power; otherwise plain fire and unknown values
    // share the grenade effect.
    if (!second) {
        switch (selected) {
            case 1: effect = swordExplosion; break;
            case 3: effect = arrowExplosion; break;
            default: effect = grenadeExplosion; break;
        }
    }
    std::string name = effect ? effect->name : std::string();
    explosions.push_back({position, second, selected, name});
    if (effect) Instantiate(*effect, position, Quaternion::identity());
}

void ShotEffects::ClearRecords() {
    tracers.clear();
    impacts.clear();
    explosions.clear();
}

}  // namespace ft
