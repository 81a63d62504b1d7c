#include "platform/framework/InputState.h"

namespace ft {
void InputState::SetFire(bool held) { fireHold = held; }
void InputState::SetGrenadeButton(bool held) { grenadeHold = held; }
void InputState::SetSwordButton(bool held) { swordHold = held; }
void InputState::SetArrowButton(bool held) { arrowHold = held; }
void InputState::PressNumber(int number) {}
void InputState::ClearPresses() {}
void InputState::Update() {}
void InputState::LateUpdate() {}
void InputState::OnPowerButtonDown(int power) {}
}  // namespace ft
