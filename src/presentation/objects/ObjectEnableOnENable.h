// ObjectEnableOnENable: shows another object each time it is enabled.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class ObjectEnableOnENable : public Component {
    FT_COMPONENT(ObjectEnableOnENable)
public:
    Ref<GameObject> obj;

    void OnEnable() override;
};

}  // namespace ft
