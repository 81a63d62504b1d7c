#include "platform/framework/ShotEffects.h"

namespace ft {

void ShotEffects::BulletTracers(Vector3 direction, Vector3 position, float tracerDist, float swimTracerDist, bool isPlayer) {
    tracers.push_back({direction, position, tracerDist, swimTracerDist, isPlayer});
}
void ShotEffects::ImpactEffects(Collider&, Vector3, bool, bool, Vector3) {}
void ShotEffects::ExplosionEffect(Vector3, bool) {}
void ShotEffects::ClearRecords() {
    tracers.clear();
    impacts.clear();
    explosions.clear();
}

}  // namespace ft
