// lookAt: keeps facing the player.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class lookAt : public Component {
    FT_COMPONENT(lookAt)
public:
    Ref<GameObject> player;

    void Update() override;
};

}  // namespace ft
