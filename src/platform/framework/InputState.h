// InputState: the player's control state for one frame. The on-screen controls (or the
// autopilot, or a test) set these flags; the player rig reads them.
//
// "Held" flags stay as they are set. "Press" flags mean "pressed this frame": they are cleared
// after every frame's late update, so one press is seen exactly once by every reader.
//
// The three power buttons also choose the selected power in the profile at the moment they go
// down, and the sword and arrow buttons retire their tutorial pointer for good.
#pragma once
#include <array>

#include "platform/engine/Component.h"

namespace ft {

class InputState : public Component {
    FT_COMPONENT(InputState)
public:
    // --- weapon ---------------------------------------------------------------------------------
    bool fireHold = false;
    bool firePress = false;
    bool reloadPress = false;
    bool zoomHold = false;
    bool zoomPress = false;
    bool toggleCameraHold = false;  // camera-toggle held
    bool selectGrenPress = false;  // select-grenade
    bool grenadeHold = false;  // power buttons
    bool swordHold = false;
    bool arrowHold = false;
    bool dropPress = false;
    bool padDown = false;  // game-pad directions used by weapon switching
    bool padLeft = false;
    bool padRight = false;
    float mouseWheel = 0.0f;
    bool selectPrevPress = false;
    bool selectNextPress = false;
    bool holsterPress = false;
    // Number keys: element 0 is key 1 ... element 8 is key 9.
    std::array<bool, 9> selectWeaponPress{};

    // --- movement -------------------------------------------------------------------------------
    float moveX = 0.0f;  // strafe, -1..1
    float moveY = 0.0f;  // forward, -1..1
    float lookX = 0.0f;  // degrees of yaw this frame
    float lookY = 0.0f;  // degrees of pitch this frame (positive looks up)
    bool jumpPress = false;
    bool crouchPress = false;
    bool pronePress = false;
    bool sprintHold = false;
    bool holdObjectPress = false;

    // --- operations for the on-screen controls -------------------------------------------------
    void SetFire(bool held);  // a press also means plain fire: no power selected
    void SetGrenadeButton(bool held);
    void SetSwordButton(bool held);
    void SetArrowButton(bool held);
    void PressNumber(int number);  // 1..9; anything else is logged and ignored
    void ClearPresses();

    void Update() override;
    void LateUpdate() override;

private:
    void OnPowerButtonDown(int power);
    // Edge detection for flags set directly (tests, autopilot).
    bool wasGrenadeHold_ = false, wasSwordHold_ = false, wasArrowHold_ = false, wasFireHold_ = false;
};

}  // namespace ft
