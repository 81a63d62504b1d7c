#include "platform/framework/ProjectileArrow.h"

namespace ft {

void ProjectileArrow::Awake() {}
void ProjectileArrow::StickInto(GameObject&, Vector3) {}
void ProjectileArrow::Release() {}
void ProjectileArrow::OnCollisionEnter(Collision&) {}

}  // namespace ft
