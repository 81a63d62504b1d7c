// disablecontrols: hides the controls at level start and brings them back after the opening.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class disablecontrols : public Component {
    FT_COMPONENT(disablecontrols)
public:
    Ref<GameObject> CrossHair, AmmoBox, AutoFire;

    void Start() override;

private:
    Routine ShowAgain();
};

}  // namespace ft
