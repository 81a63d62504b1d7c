// AnimalCharacterDamage: what the player's bullets find on an animal; passes the hit to its
// controller.
#pragma once
#include "combat/AiHit.h"
#include "platform/engine/Component.h"

namespace ft {

class AnimalCharacterDamage : public Component {
    FT_COMPONENT(AnimalCharacterDamage)
public:
    Ref<AiHitTarget> AIComponent;

    void ApplyDamage();
};

}  // namespace ft
