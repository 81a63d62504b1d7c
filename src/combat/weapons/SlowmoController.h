// SlowmoController: the level's last kill as a short scene. The dying soldier's health points it
// at the head and enables it; the player's view and HUD go, a bullet leaves the centre of the
// screen and flies into the head in slow motion, gathering speed every frame; on arrival the
// soldier dies, the view comes back and, with headshots on, the kill counts as the final headshot.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/framework/FinalKillShot.h"

namespace ft {

class InputState;
class ViewCamera;

class SlowmoController : public FinalKillShot {
    FT_COMPONENT(SlowmoController)
public:
    // Enemy (the head) comes from FinalKillShot.
    Ref<GameObject> Bullet;
    Ref<GameObject> Player;  // the player's view
    Ref<GameObject> PlayerCanvas;
    Ref<InputState> control;
    Ref<GameObject> Fps;
    float i = 1.0f;  // the bullet's growing speed factor
    // A camera riding behind the bullet, so a window shows its flight while the player's view
    // is away; optional.
    Ref<ViewCamera> bulletView;

    static constexpr float kTimeScale = 0.08f;
    static constexpr float kNearClip = 0.3f;  // the main camera's near plane, where the bullet appears
    static constexpr float kArrival = 0.01f;

    void OnEnable() override;
    void Update() override;

private:
    void Arrive();
    void FollowBullet(Vector3 head);
    bool flying_ = false;
};

}  // namespace ft
