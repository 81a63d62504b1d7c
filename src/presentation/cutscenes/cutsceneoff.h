// cutsceneoff: hides the crosshair, objective, ammunition and controls at level start and shows
// them again once the opening is over (scaled waits: a pause holds them).
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class cutsceneoff : public Component {
    FT_COMPONENT(cutsceneoff)
public:
    Ref<GameObject> CrossHair, AmmoBox, AutoFire, Objective;
    float seconds = 14.0f;

    void Start() override;

private:
    Routine ShowAgain();
};

}  // namespace ft
