#include "combat/explosives/EnemyGrenadeExplode.h"

#include <algorithm>

#include "combat/weapons/CameraShake.h"
#include "match/GameManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/PlayerBody.h"

namespace ft {

void EnemyGrenadeExplode::Start() {
    Invoke("ShockWave", 0.7f, [this] { ShockWave(); });
}

void EnemyGrenadeExplode::ShockWave() { Show(ShockWave1); }

void EnemyGrenadeExplode::Update() {
    if (exploded_) return;
    startTimer += time().deltaTime;
    if (startTimer >= timeDelay) Explode();
}

void EnemyGrenadeExplode::Explode() {
    exploded_ = true;
    if (explodeSound) explodeSound->Play();
    Vector3 here = transform().position();
    NpcSenses::Report(world(), here, kBlastHeard, side::kEnemy, &gameObject(), true);
    // Walls and crates stop the blast; the people on the field do not.
    const int solids = layers::kDefaultRayMask &
                       ~(layers::Bit(layers::kSoldier) | layers::Bit(layers::kPlayer) | layers::Bit(layers::kPlayerParts));
    for (Collider* c : Physics::OverlapSphere(world(), here, explosiveRadius)) {
        auto* body = c->gameObject().GetComponent<PlayerBody>();
        if (!body) continue;
        const Vector3 chest = c->gameObject().transform().position() + Vector3::up() * 1.0f;
        if (Physics::Linecast(world(), here + Vector3::up() * 0.3f, chest, solids, QueryTriggerInteraction::Ignore)) continue;
        // Flat damage: every player collider inside the radius takes all of it, at least the
        // set share of a full health, so a grenade is as real a threat at the last level as at the first.
        const float amount = std::max(static_cast<float>(damage), armourShare * body->maximumHitPoints);
        body->ApplyDamage(amount, {}, false);
        if (auto* rb = c->gameObject().GetComponent<Rigidbody>()) rb->AddExplosionForce(explosiveForce, here, explosiveRadius);
        if (GameManager* gm = GameManager::instance.get()) Show(gm->Blood);
        CameraShake::Shake(0.7f, 0.1f);
    }
    Destroy(&gameObject());
    // A grenade may land during the final slow motion or a bullet time: play resumes normally.
    time().timeScale = 1.0f;
    if (explode) Instantiate(*explode, here, transform().rotation());
    if (GameManager* gm = GameManager::instance.get()) Hide(gm->grenadeIndicator);
}

void EnemyGrenadeExplode::ExplosionEffect(Vector3 position) {
    if (!explode) return;
    explode->transform().SetPosition(position);
    for (GameObject* child : explode->children())
        if (auto* ps = child->GetComponent<ParticleSystem>()) ps->Emit(Mathf::RoundToInt(ps->emission.rateOverTime));
}

}  // namespace ft
