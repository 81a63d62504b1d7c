// playertracers: hides the player's tracer object whenever it is enabled.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class playertracers : public Component {
    FT_COMPONENT(playertracers)
public:
    Ref<GameObject> Tracer;

    void OnEnable() override;
};

}  // namespace ft
