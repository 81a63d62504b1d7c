// ThrowGrenade: lets a soldier throw a grenade; the throwing animation calls OnThrowGrenade at
// the moment of release.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class NPCAttack;

class ThrowGrenade : public Component, public SoldierThrower {
    FT_COMPONENT(ThrowGrenade)
public:
    void OnCopiesReady(int count) override;
    // The grenade as the soldier's brain throws it.
    bool grenadeReady() const override { return grenadeTemplate && hand; }
    GameObject* throwingHand() const override { return hand.get(); }
    float throwVelocity() const override;
    void ReleaseGrenade() override { OnThrowGrenade(); }

    Ref<NPCAttack> nPCAttack;
    Ref<GameObject> grenadeTemplate;  // needs a rigid body and an EnemyGrenadeExplode
    Ref<GameObject> hand;
    float throwSpeed = 10.0f;

    void OnThrowGrenade();
    void OnShoot() {}

    void Start() override;
};

}  // namespace ft
