// disablecanvas: hides the on-screen controls at level start for a while (scaled waits).
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class disablecanvas : public Component {
    FT_COMPONENT(disablecanvas)
public:
    void Start() override;

private:
    Routine ShowAgain();
};

}  // namespace ft
