// ObjectstoDisable: hides a list of objects each time it is enabled.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class ObjectstoDisable : public Component {
    FT_COMPONENT(ObjectstoDisable)
public:
    std::vector<Ref<GameObject>> objToDisable;

    void OnEnable() override;
};

}  // namespace ft
