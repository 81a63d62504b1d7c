// FlashEffectScript: plays its flash tween each time its object is shown.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class FlashEffectScript : public Component {
    FT_COMPONENT(FlashEffectScript)
public:
    float startTime = 1.0f, repeatTime = 1.0f;
    void OnEnable() override;
};

}  // namespace ft
