/*
 * These members do nothing: Reload completes without waiting, and TargetIsPlayer answers false
 * whatever the target.
 */
#include "combat/NPCAttack.h"

namespace ft {

void NPCAttack::OnEnable() {}
void NPCAttack::Update() {}
void NPCAttack::LateUpdate() {}
void NPCAttack::Fire() {}
void NPCAttack::FireOneShot() {}
Routine NPCAttack::Reload() { co_return; }
void NPCAttack::DispatchHit(const RaycastHit&) {}
bool NPCAttack::TargetIsPlayer() const { return false; }

}  // namespace ft
