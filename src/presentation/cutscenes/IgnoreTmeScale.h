// IgnoreTmeScale: keeps a particle effect playing on real time while the game is frozen.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

// Keeps a particle effect playing on real time while the game is frozen.
class IgnoreTmeScale : public Component {
    FT_COMPONENT(IgnoreTmeScale)
public:
    Ref<ParticleSystem> ps;
    float lastTime = 0.0f;
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace ft
