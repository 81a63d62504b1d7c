// respawn: keeps spawning short-lived copies of a template at a fixed point.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class respawn : public Component {
    FT_COMPONENT(respawn)
public:
    Ref<GameObject> objs;  // template
    Ref<GameObject> objPos;
    float RepTime = 0.0f;

    void Start() override;
    void Generating();
};

}  // namespace ft
