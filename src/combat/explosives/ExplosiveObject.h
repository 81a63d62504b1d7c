// ExplosiveObject: an explosive barrel or prop, and the projectile the throwable throws for the
// grenade, sword and arrow powers. Takes damage like any target, detonates after a delay, hurts
// soldiers in its radius with a linear falloff where it can see them, pushes rigid bodies, then
// waits for its sound and goes back to its pool or removes itself. Blasts never hurt the player
// or other explosives, so explosions do not chain.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class ShotEffects;
class AudioSource;
class Collider;
class Rigidbody;

class ExplosiveObject : public Component, public DamageReceiver {
    FT_COMPONENT(ExplosiveObject)
public:
    // As a damage receiver: Explosive.
    ReceiverKind receiverKind() const override { return ReceiverKind::Explosive; }
    void ApplyDamage(const HitRecord& hit) override { ApplyDamage(hit.damage); }
    const Object* victim() const override { return this; }
    Ref<ShotEffects> ShotEffectsComponent;
    float hitPoints = 100.0f;
    float initialHitPoints = 100.0f;
    float explosionDamage = 200.0f;
    float damageDelay = 0.2f;
    float damageDelay2 = 0.1f;
    float explosionDamageAmt = 0.0f;
    float blastForce = 15.0f;
    float radius = 7.0f;
    int blastMask = ~0;
    int obstructionMask = ~0;
    Ref<GameObject> myTransform;
    bool detonated = false;
    bool audioPlayed = false;
    int objectPoolIndex = 0;
    Ref<AudioSource> aSource;
    Ref<Collider> hitCollider;
    Ref<Rigidbody> hitRigidbody;
    bool isGrenade = true;
    bool isExplodebleObj = false;
    bool notBygrenade = false;

    void ApplyDamage(float damage);
    void StartDetonation();
    Routine Detonate();
    Routine DetectDestroyed();
    void ResetExplosiveObject();

    void Start() override;
    void OnEnable() override;  // a pooled projectile thrown again chooses its power again

private:
    void ChoosePower();
    bool started_ = false;
};

}  // namespace ft
