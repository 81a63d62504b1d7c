// ViewCamera: the player's eyes. Turns with the look input, carries the camera to the player's
// eye height, points the player's body along the yaw and, every frame, casts its aim ray to tell
// the match controller whether the crosshair is on an enemy soldier.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Layers.h"

namespace ft {

class InputState;
class PlayerMover;
class CamAndWeapAnims;
class World;

class ViewCamera : public Component {
    FT_COMPONENT(ViewCamera)
public:
    Ref<GameObject> playerObj;
    Ref<GameObject> gunObj;  // the weapon in hand
    Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
    bool thirdPersonActive = false;
    bool rotating = false;  // the view is being dragged this frame
    float yaw = 0.0f;  // look angles, degrees
    float pitch = 0.0f;
    float pitchMin = -80.0f;
    float pitchMax = 80.0f;
    float sensitivity = 1.0f;
    float fieldOfView = 65.0f;  // vertical, degrees; what a window draws with
    Vector3 animatedAngles;  // camera sway added by weapon animations
    float aimRange = 500.0f;
    int aimMask = layers::kPlayerRayMask;  // the aim never stops on the player itself

    Ref<InputState> InputComponent;
    Ref<PlayerMover> PlayerMoverComponent;

    // The main camera's view: the one on the object tagged "MainCamera", else the first found.
    static ViewCamera* Main(World& world);

    void SetLookAngles(float newYaw, float newPitch);
    void Start() override;
    void Update() override;  // look and follow
    void LateUpdate() override;  // aim ray, after everything has moved

private:
    void ApplyView();
    void UpdateCrosshair();
};

}  // namespace ft
