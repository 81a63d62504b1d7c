/*
 * Update measures the real time between frames into _fakeDelta, and the cShake routine counts its
 * duration down by that value, placing the camera at a fresh random offset from _originalPos on
 * each pass. Shake and StopShake reach the component through instance and do nothing while it is
 * empty.
 */
#include "combat/weapons/CameraShake.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace ft {

void CameraShake::Awake() {
    instance = this;
    _timeAtLastFrame = static_cast<float>(time().realtimeSinceStartup);
}

void CameraShake::Update() {
    // Real-time frame length: the shake must run while play is slowed or frozen.
    _timeAtCurrentFrame = static_cast<float>(time().realtimeSinceStartup);
    _fakeDelta = _timeAtCurrentFrame - _timeAtLastFrame;
    _timeAtLastFrame = _timeAtCurrentFrame;
}

void CameraShake::Shake(float duration, float amount) {
    CameraShake* self = instance.get();
    if (!self) return;
    self->_originalPos = self->transform().localPosition();
    self->StopAllRoutines();
    self->StartRoutine(self->cShake(duration, amount), "cShake");
}

void CameraShake::StopShake() {
    if (CameraShake* self = instance.get()) self->StopAllRoutines();
}

Routine CameraShake::cShake(float duration, float amount) {
    float left = duration;
    while (left > 0.0f) {
        transform().SetLocalPosition(_originalPos + random().insideUnitSphere() * amount);
        left -= _fakeDelta;
        co_await NextFrame();
    }
    // Each offset is taken from _originalPos and not from the last position, so the camera cannot
    // drift.
    transform().SetLocalPosition(_originalPos);
}

}  // namespace ft
