// FallingFruit: a fruit or hanging prop that drops when shot: its kinematic body is let go.
#pragma once
#include "platform/engine/Component.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class FallingFruit : public Component, public DamageReceiver {
    FT_COMPONENT(FallingFruit)
public:
    // As a damage receiver: Fruit.
    ReceiverKind receiverKind() const override { return ReceiverKind::Fruit; }
    void ApplyDamage(const HitRecord& hit) override { ApplyDamage(hit.damage); }
    const Object* victim() const override { return this; }
    float hitPoints = 1.0f;
    bool fallen = false;

    void ApplyDamage(float damage);
    void Fall();
};

}  // namespace ft
