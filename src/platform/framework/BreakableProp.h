// BreakableProp: a crate, bottle or fence that breaks after enough damage: it swaps its intact
// model for its broken one (or just hides) and lets its pieces fall.
#pragma once
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class BreakableProp : public Component, public DamageReceiver {
    FT_COMPONENT(BreakableProp)
public:
    // As a damage receiver: Prop.
    ReceiverKind receiverKind() const override { return ReceiverKind::Prop; }
    void ApplyDamage(const HitRecord& hit) override { ApplyDamage(hit.damage); }
    const Object* victim() const override { return this; }
    float hitPoints = 30.0f;
    Ref<GameObject> intactModel;  // hidden when it breaks; own object when empty
    Ref<GameObject> brokenModel;  // shown when it breaks (may be absent)
    AudioClipRef breakSound;
    bool broken = false;

    void ApplyDamage(float damage);
    void Break();
};

}  // namespace ft
