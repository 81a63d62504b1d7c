// Particlemove: flies an effect along its own forward axis.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class Particlemove : public Component {
    FT_COMPONENT(Particlemove)
public:
    Ref<GameObject> TargetPosition;
    float speed = 100.0f;

    void Update() override;
    void Assignposition(Ref<GameObject> pos);
};

}  // namespace ft
