#include "platform/framework/NpcHealth.h"

namespace ft {

void NpcHealth::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Ref<GameObject> attacker,
                            bool isPlayer, bool isExplosion, Ref<Rigidbody> hitBody, float bodyForce) {}
void NpcHealth::ApplyDamage(float damage) {}
void NpcHealth::Die() {}
int NpcHealth::RigidBodyParts() { return 0; }
void NpcHealth::ActivateRagdoll() {}
void NpcHealth::RemoveBody() {}
void NpcHealth::Awake() {}

}  // namespace ft
