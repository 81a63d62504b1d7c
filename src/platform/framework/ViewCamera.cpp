#include "platform/framework/ViewCamera.h"

#include "platform/engine/World.h"

namespace ft {
ViewCamera* ViewCamera::Main(World& world) { return world.FindObjectOfType<ViewCamera>(); }
void ViewCamera::SetLookAngles(float newYaw, float newPitch) { yaw = newYaw; pitch = newPitch; }
void ViewCamera::Start() {}
void ViewCamera::Update() {}
void ViewCamera::LateUpdate() {}
void ViewCamera::ApplyView() {}
void ViewCamera::UpdateCrosshair() {}
}  // namespace ft
