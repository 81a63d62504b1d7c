/*
 * Builds the player object with its collider and health, and, when controls are wanted, the input,
 * movement, aiming and first-person camera around it. One InputState is shared by the mover and
 * the view, so both read the same input.
 */
#include "content/kit/PlayerRig.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/AimDownSights.h"
#include "platform/framework/InputState.h"
#include "platform/framework/Layers.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ViewCamera.h"

namespace ft::content {

PlayerRig BuildPlayerRig(World& w, const PlayerRigOptions& o) {
    PlayerRig r;
    GameObject& player = w.CreateObject("Player");
    r.player = &player;
    player.tag = "Player";
    player.layer = layers::kPlayer;
    player.transform().SetLocalPosition(o.position);
    auto& capsule = player.AddComponent<CapsuleCollider>();
    // Half the height as centre puts the capsule's bottom at the object's origin: it spans 0 to
    // 1.8, with the camera at 1.7 just below the top.
    capsule.center = {0, 0.9f, 0};
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    if (o.controls) {
        r.input = &player.AddComponent<InputState>();
        r.mover = &player.AddComponent<PlayerMover>();
        r.mover->InputComponent = r.input;
    }
    r.body = &player.AddComponent<PlayerBody>();
    r.body->hitPoints = r.body->maximumHitPoints = o.health;
    // Without controls the rig ends here, leaving input, mover, camera and view null. Past this
    // line input and mover are set, which the view below relies on.
    if (!o.controls) return r;
    player.AddComponent<AimDownSights>();

    GameObject& cameraRig = w.CreateObject("CameraRig", &player);
    cameraRig.transform().SetLocalPosition({0, 1.7f, 0});
    GameObject& cam = w.CreateObject("MainCamera", &cameraRig);
    r.camera = &cam;
    cam.tag = "MainCamera";
    r.view = &cam.AddComponent<ViewCamera>();
    r.view->playerObj = &player;
    r.view->InputComponent = r.input;
    r.view->PlayerMoverComponent = r.mover;
    cam.AddComponent<Animator>();
    return r;
}

}  // namespace ft::content
