// activatestars: plays the stars' jingle shortly after the screen appears.
#pragma once
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ft {

class activatestars : public Component {
    FT_COMPONENT(activatestars)
public:
    AudioClipRef CTWin;

    void Start() override;
    Routine PlayLater();
};

}  // namespace ft
