/*
 * Turns held buttons into one-frame presses and keeps the selected power in the profile in step
 * with them. The setters and the frame's Update share one comparison of each hold flag with its
 * last seen value, so a press counts once whichever path notices it first. LateUpdate then wipes
 * the presses, while the hold flags stay.
 */
#include "platform/framework/InputState.h"

#include <string>

#include "platform/engine/Bounds.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/Powers.h"
#include "platform/store/ProfileStore.h"

namespace ft {

namespace {
constexpr int kSwordPower = power::Sword;
constexpr int kGrenadePower = power::Grenade;
constexpr int kArrowPower = power::Arrow;
}  // namespace

void InputState::SetFire(bool held) {
    fireHold = held;
    // Comparing at once catches a press and release that both arrive between two frames.
    Update();
}
void InputState::SetGrenadeButton(bool held) {
    grenadeHold = held;
    Update();
}
void InputState::SetSwordButton(bool held) {
    swordHold = held;
    Update();
}
void InputState::SetArrowButton(bool held) {
    arrowHold = held;
    Update();
}

void InputState::PressNumber(int number) {
    if (number < 1 || number > static_cast<int>(selectWeaponPress.size())) {
        LogWarning("InputState: there is no number key " + std::to_string(number) + "; use 1 to 9");
        return;
    }
    // Key 1 sets entry 0.
    selectWeaponPress[static_cast<size_t>(number - 1)] = true;
}

void InputState::ClearPresses() {
    firePress = reloadPress = zoomPress = selectGrenPress = dropPress = false;
    padDown = padLeft = padRight = false;
    selectPrevPress = selectNextPress = holsterPress = false;
    selectWeaponPress.fill(false);
    jumpPress = crouchPress = pronePress = holdObjectPress = false;
    mouseWheel = 0.0f;
    lookX = lookY = 0.0f;
}

// Presses are seen on the frame they happen, whether a control called a setter or set a flag.
void InputState::Update() {
    // The order settles ties: if fire and sword go down together, None is selected first and Sword
    // replaces it.
    if (fireHold && !wasFireHold_) {
        firePress = true;
        power::Select(profile(), power::None);  // plain fire: no power selected
    }
    if (grenadeHold && !wasGrenadeHold_) OnPowerButtonDown(kGrenadePower);
    if (swordHold && !wasSwordHold_) OnPowerButtonDown(kSwordPower);
    if (arrowHold && !wasArrowHold_) OnPowerButtonDown(kArrowPower);
    // Stored after the comparisons; otherwise no press would ever show.
    wasFireHold_ = fireHold;
    wasGrenadeHold_ = grenadeHold;
    wasSwordHold_ = swordHold;
    wasArrowHold_ = arrowHold;
}

void InputState::LateUpdate() { ClearPresses(); }

void InputState::OnPowerButtonDown(int power) {
    power::Select(profile(), power);
    // Grenade has no pointer; going on would mark the arrow's, index 1, as done.
    if (power == kGrenadePower) return;
    // The tutorial pointer at this power's button has done its job.
    const int arrow = power == kSwordPower ? 0 : 1;
    if (PlayerHooks* match = Hooks(world()).player()) match->PowerPointerDone(arrow);
    profile().SetInt(keys::PowerPointingArrow(arrow), 1);
}

}  // namespace ft
