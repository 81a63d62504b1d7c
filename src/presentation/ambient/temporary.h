// temporary: glides toward a target and then retargets to the level's current spawn point.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class temporary : public Component {
    FT_COMPONENT(temporary)
public:
    Ref<GameObject> Target_;

    void Start() override;
    void Init();
};

}  // namespace ft
