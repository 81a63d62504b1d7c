// ThrowGrenade: lets a soldier throw a grenade; the throwing animation calls OnThrowGrenade at
// the moment of release.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class NPCAttack;

class ThrowGrenade : public Component {
    FT_COMPONENT(ThrowGrenade)
public:
    Ref<NPCAttack> nPCAttack;
    Ref<GameObject> grenadeTemplate;  // needs a rigid body and an EnemyGrenadeExplode
    Ref<GameObject> hand;
    float throwSpeed = 10.0f;

    void OnThrowGrenade();
    void OnShoot() {}

    void Start() override;
};

}  // namespace ft
