/*
 * Gives the members empty bodies: calls change nothing, and both routines finish at once without
 * waiting.
 */
#include "combat/ExplosiveObject.h"

namespace ft {

void ExplosiveObject::Start() {}
void ExplosiveObject::ApplyDamage(float) {}
void ExplosiveObject::StartDetonation() {}
Routine ExplosiveObject::Detonate() { co_return; }
Routine ExplosiveObject::DetectDestroyed() { co_return; }
void ExplosiveObject::ResetExplosiveObject() {}

}  // namespace ft
