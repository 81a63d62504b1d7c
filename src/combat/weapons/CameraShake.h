// CameraShake: shakes the camera it sits on. Measures its own frame length in real time, so a
// shake runs its full length even while play is slowed or frozen.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class CameraShake : public Component {
    FT_COMPONENT(CameraShake)
public:
    Vector3 _originalPos;
    float _timeAtCurrentFrame = 0.0f;
    float _timeAtLastFrame = 0.0f;
    float _fakeDelta = 0.0f;
    float shakeDuration = 0.5f;
    float shakeAmount = 0.5f;

    static inline Ref<CameraShake> instance;

    static void Shake(float duration, float amount);
    static void StopShake();

    void Awake() override;
    void Update() override;

private:
    Routine cShake(float duration, float amount);
};

}  // namespace ft
