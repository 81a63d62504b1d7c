// LabAnim: starts its animator 6 s after its first frame (a scene animation that waits for the opening).
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class LabAnim : public Component {
    FT_COMPONENT(LabAnim)
public:
    Ref<Animator> anim;
    void Start() override;
    void AnimActive();
};

}  // namespace ft
