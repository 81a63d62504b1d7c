// MyAnimalLocationDamage: a hit location of an animal; passes the hit to its controller.
#pragma once
#include "combat/soldiers/AiHit.h"
#include "platform/engine/Component.h"

namespace ft {

class MyAnimalLocationDamage : public Component {
    FT_COMPONENT(MyAnimalLocationDamage)
public:
    Ref<AiHitTarget> AIComponent;

    void ApplyDamage();
};

}  // namespace ft
