// AnimalCharacterDamage: what the player's bullets find on an animal; passes the hit to its
// controller.
#pragma once
#include "combat/soldiers/AiHit.h"
#include "platform/engine/Component.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class AnimalCharacterDamage : public Component, public DamageReceiver {
    FT_COMPONENT(AnimalCharacterDamage)
public:
    // As a damage receiver: Animal.
    ReceiverKind receiverKind() const override { return ReceiverKind::Animal; }
    void ApplyDamage(const HitRecord& hit) override { ApplyDamage(); }
    const Object* victim() const override { return this; }
    Ref<AiHitTarget> AIComponent;

    void ApplyDamage();
};

}  // namespace ft
