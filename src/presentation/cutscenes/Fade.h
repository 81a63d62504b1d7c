// Fade: the opening fade in and out of a scene.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class Fade : public Component {
    FT_COMPONENT(Fade)
public:
    Ref<Image> fadeImage;
    float fadeLength = 1.0f;

    void OnEnable() override;

private:
    Routine FadeInFadeOut();
};

}  // namespace ft
