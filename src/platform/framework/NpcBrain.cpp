#include "platform/framework/NpcBrain.h"

namespace ft {

void NpcBrain::Awake() {}
void NpcBrain::OnEnable() {}
void NpcBrain::OnDisable() {}
void NpcBrain::Update() {}
void NpcBrain::Think() {}
void NpcBrain::TravelToPoint(Vector3 point) { travelPoint = point; travelling = true; }
bool NpcBrain::FindTarget() { return false; }
bool NpcBrain::CanSee(const GameObject&, float) const { return false; }
bool NpcBrain::IsFriend() const { return false; }
bool NpcBrain::targetIsPlayer() const { return false; }
Vector3 NpcBrain::eyePosition() const { return transform().position() + Vector3::up() * eyeHeight; }

}  // namespace ft
