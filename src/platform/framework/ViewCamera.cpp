/*
 * Keeps yaw and pitch as the source of truth and derives the rest from them. Update adds the look
 * input, then ApplyView turns the player's body and mover, places the camera at eye height and
 * sets its rotation. LateUpdate casts the aim ray from that pose and reports to the player hooks.
 */
#include "platform/framework/ViewCamera.h"

#include <cmath>

#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/InputState.h"
#include "platform/framework/Layers.h"
#include "platform/framework/PlayerMover.h"

namespace ft {

ViewCamera* ViewCamera::Main(World& world) {
    if (GameObject* cam = world.FindRememberedWithTag("MainCamera"))  // asked every frame
        if (auto* v = cam->GetComponent<ViewCamera>()) return v;
    return world.FindObjectOfType<ViewCamera>();
}

void ViewCamera::SetLookAngles(float newYaw, float newPitch) {
    yaw = newYaw;
    pitch = Mathf::Clamp(newPitch, pitchMin, pitchMax);
    ApplyView();
}

void ViewCamera::Start() {
    if (playerObj) {
        if (!InputComponent) InputComponent = playerObj->GetComponent<InputState>();
        if (!PlayerMoverComponent) PlayerMoverComponent = playerObj->GetComponent<PlayerMover>();
    }
    ApplyView();
}

void ViewCamera::Update() {
    rotating = false;
    // At time scale 0 the angles hold still, but ApplyView below still runs and keeps the camera
    // on the player.
    if (InputState* in = InputComponent.get(); in && time().timeScale > 0) {
        if (in->lookX != 0 || in->lookY != 0) {
            rotating = true;
            // fmod keeps the sign: 350 plus 20 gives 10, and -350 minus 20 gives -10, so yaw stays
            // between -360 and 360.
            yaw = std::fmod(yaw + in->lookX * sensitivity, 360.0f);
            pitch = Mathf::Clamp(pitch + in->lookY * sensitivity, pitchMin, pitchMax);
        }
    }
    ApplyView();
}

void ViewCamera::ApplyView() {
    if (playerObj) {
        playerObj->transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        // Eye height used when the player has no mover to ask.
        float eye = 1.8f;
        if (PlayerMover* mover = PlayerMoverComponent.get()) {
            mover->yaw = yaw;
            eye = mover->eyeHeight();
        }
        transform().SetPosition(playerObj->transform().position() + Vector3::up() * eye);
    }
    // Weapon sway is added to the camera alone; yaw, pitch and the player's body never take it in,
    // so it cannot build up.
    transform().SetRotation(Quaternion::Euler(-pitch + animatedAngles.x, yaw + animatedAngles.y, animatedAngles.z));
}

void ViewCamera::LateUpdate() { UpdateCrosshair(); }

void ViewCamera::UpdateCrosshair() {
    RaycastHit hit;
    if (!Physics::Raycast(world(), transform().position(), transform().forward(), hit, aimRange, aimMask,
                          QueryTriggerInteraction::Ignore))
        return;  // nothing under the crosshair: leave it as it is
    PlayerHooks* match = Hooks(world()).player();
    if (!match) return;
    GameObject* hitObj = hit.gameObject();
    // Friend or foe is told by the name of the topmost parent, so renaming a friendly soldier's
    // root without "Friend" makes it count as an enemy.
    const bool onEnemy =
        hitObj && hitObj->layer == layers::kSoldier && hitObj->root()->name.find("Friend") == std::string::npos;
    match->CrosshairOverEnemy(onEnemy);
}

}  // namespace ft
