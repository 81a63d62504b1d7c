// audioactive: switches a sound object on some time into the level.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ft {

class audioactive : public Component {
    FT_COMPONENT(audioactive)
public:
    Ref<GameObject> soundObject;

    void Start() override;
    Routine ActivateLater();
};

}  // namespace ft
