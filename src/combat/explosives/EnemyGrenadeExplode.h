// EnemyGrenadeExplode: the grenade an enemy soldier throws. After its fuse it hurts the player
// within its radius with a flat amount, unless a wall or crate stands between, shakes the camera
// and marks the screen with blood.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class AudioSource;
class ParticleSystem;

class EnemyGrenadeExplode : public Component {
    FT_COMPONENT(EnemyGrenadeExplode)
public:
    float timeDelay = 2.0f;
    float startTimer = 0.0f;
    int damage = 10;
    float explosiveForce = 20.0f;
    float explosiveRadius = 15.0f;
    float armourShare = 0.0f;  // the blast takes at least this share of the player's full health
    Ref<GameObject> explode;
    Ref<AudioSource> explodeSound;
    Ref<ParticleSystem> partSys;
    Ref<GameObject> ShockWave1;

    void ShockWave();
    void ExplosionEffect(Vector3 position);

    void Start() override;
    void Update() override;

private:
    void Explode();
    bool exploded_ = false;
};

}  // namespace ft
