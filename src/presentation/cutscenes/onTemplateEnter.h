// onTemplateEnter: ends the match controller's temporary cut scene and brings the play objects back.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class onTemplateEnter : public Component {
    FT_COMPONENT(onTemplateEnter)
public:
    std::vector<Ref<GameObject>> ThingsToActive;
    Ref<GameObject> Count;
    Ref<AudioSource> CutScene;
    Ref<GameObject> InGameAudio;
    Ref<GameObject> Fade;

    void DisableTemplate();  // an event at the end of the cut scene's animation
};

}  // namespace ft
