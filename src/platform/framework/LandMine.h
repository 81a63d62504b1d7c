// LandMine: blows up when stepped on (a trigger touched by the player or a soldier) or shot.
// The blast hurts the player and soldiers within its radius with a linear falloff and sets off
// explosives it reaches.
#pragma once
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class LandMine : public Component, public DamageReceiver {
    FT_COMPONENT(LandMine)
public:
    // As a damage receiver: Mine.
    ReceiverKind receiverKind() const override { return ReceiverKind::Mine; }
    void ApplyDamage(const HitRecord& hit) override { ApplyDamage(hit.damage); }
    const Object* victim() const override { return this; }
    float hitPoints = 1.0f;
    float explosionDamage = 120.0f;  // at the centre
    float radius = 5.0f;
    float blastForce = 10.0f;
    float armDelay = 0.25f;  // seconds after it is set off until it blows
    Ref<GameObject> explosionEffect;  // template spawned at the blast (may be absent)
    AudioClipRef explosionSound;
    bool detonated = false;
    bool exploded = false;

    void ApplyDamage(float damage);
    void SetOff();  // starts the short delay before the blast
    void Explode();  // the blast itself

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
