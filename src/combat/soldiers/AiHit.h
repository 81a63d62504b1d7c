// AiHitTarget: what the animal damage components call when a bullet reaches an animal. The
// animal controller implements it.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class AiHitTarget : public Component {
public:
    virtual void AiHit() = 0;
};

}  // namespace ft
