/*
 * Takes a prop or thrown projectile from its first damage to its removal. Damage runs through
 * ApplyDamage, StartDetonation, Detonate and DetectDestroyed in turn, while the sword and arrow
 * powers enter at Detonate straight from ChoosePower. The detonated flag stops damage from arming
 * a second blast, notBygrenade shuts the damage path once a power has started its own, and
 * audioPlayed tells DetectDestroyed that the sound step is over. Objects with a pool index other
 * than 0 are reset and returned; the others are destroyed.
 */
#include "combat/explosives/ExplosiveObject.h"

#include "combat/soldiers/LocationDamage.h"
#include "match/GameManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/framework/BulletHole.h"
#include "platform/framework/EffectPool.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/ProjectileArrow.h"
#include "platform/framework/ShotEffects.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {
// Prefers the effects on the player's weapon object, then on its children, and falls back to
// whatever the world finds, so callers must still expect null.
ShotEffects* PlayerShotEffects(World& world) {
    if (ViewCamera* cam = ViewCamera::Main(world))
        if (cam->playerObj)
            if (auto* body = cam->playerObj->GetComponent<PlayerBody>())
                if (body->weaponObj) {
                    if (auto* fx = body->weaponObj->GetComponent<ShotEffects>()) return fx;
                    return body->weaponObj->GetComponentInChildren<ShotEffects>(true);
                }
    return world.FindObjectOfType<ShotEffects>();
}
}  // namespace

void ExplosiveObject::Start() {
    ShotEffectsComponent = PlayerShotEffects(world());
    myTransform = &gameObject();
    // Keeps the scene's own value, so that ResetExplosiveObject restores it for a pooled object's
    // next life.
    initialHitPoints = hitPoints;
    aSource = GetComponent<AudioSource>();
    started_ = true;
    ChoosePower();
}

void ExplosiveObject::OnEnable() {
    // The first life chooses on its first frame; every later life (out of the pool) on showing.
    if (started_) ChoosePower();
}

void ExplosiveObject::ChoosePower() {
    if (!isGrenade) return;
    GameManager* gm = GameManager::instance.get();
    switch (power::Selected(profile())) {
        case power::Grenade:
            if (gm) gm->TriggerAtGrenadeVO();
            // Only the delay is set here: a grenade blows once damage uses up its hit points, 0.7
            // + 0.2 = 0.9 seconds afterwards.
            damageDelay = 0.2f;
            notBygrenade = false;
            break;
        case power::Sword:
        case power::Arrow:
            // Sword and arrow blow on their own, shortly after they leave the hand.
            if (gm) {
                if (power::Selected(profile()) == power::Sword)
                    gm->TriggerAtSwordVO();
                else
                    gm->TriggerAtArrowVO();
            }
            damageDelay = damageDelay2;
            StartRoutine(Detonate(), "Detonate");
            // Damage can still use up the hit points from here on, but StartDetonation will not
            // launch a second Detonate.
            notBygrenade = true;
            break;
        default: break;
    }
}

// With 100 hit points, two hits of 60 leave 40 and then -20; the second arms the blast and later
// ones return early.
void ExplosiveObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (hitPoints > 0.0f || detonated) return;
    detonated = true;
    if (!GetComponent<Rigidbody>()) {
        // A barrel with no body of its own jumps up before it blows.
        auto& body = gameObject().AddComponent<Rigidbody>();
        body.AddForce(Vector3::up() * 11.0f, ForceMode::Impulse);
    }
    Invoke("StartDetonation", 0.7f, [this] { StartDetonation(); });
}

void ExplosiveObject::StartDetonation() {
    if (!notBygrenade) StartRoutine(Detonate(), "Detonate");
}

Routine ExplosiveObject::Detonate() {
    co_await Wait(damageDelay);

    // Read after the wait, since a thrown or jumping body may have moved meanwhile.
    Vector3 here = transform().position();
    if (ShotEffectsComponent) ShotEffectsComponent->ExplosionEffect(here, isExplodebleObj);
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);

    float scale = time().timeScale;
    if (!isGrenade)
        if (GameManager* gm = GameManager::instance.get()) gm->TriggerAtSurpriceVo();
    if (aSource) {
        // Pitch follows the time scale: at 0.5 it is drawn between 0.375 and 0.5, so slow motion
        // deepens the sound.
        aSource->pitch = random().Range(0.75f * scale, scale);
        aSource->Play();
    }
    // Set even without an audio source, or DetectDestroyed would wait for ever.
    audioPlayed = true;
    NpcSenses::Report(world(), here, kBlastHeard, side::kPlayer, &gameObject(), true);

    for (Collider* c : Physics::OverlapSphere(world(), here, radius, blastMask, QueryTriggerInteraction::Ignore)) {
        GameObject& victim = c->gameObject();
        if (&victim == &gameObject()) continue;
        Vector3 centre = victim.transform().position();
        float d = Vector3::Distance(here, centre);

        // Line of sight: the first thing the ray meets must be the victim. A victim the blast
        // starts inside (or on top of) is in plain sight.
        Collider* first = victim.GetComponent<Collider>();
        bool inSight = false;
        bool rayHit = false;
        // At zero distance a ray would have no direction, so an overlap is settled without a cast.
        if (d < 1e-4f || c->ClosestPoint(here) == here) {
            inSight = first == c;
            rayHit = true;
        } else {
            // The cast is twice the radius long because a large collider can overlap the sphere
            // while its centre lies outside it.
            RaycastHit hit;
            // Trigger volumes are not cover, as for every other ray in the game.
            rayHit = Physics::Raycast(world(), here, centre - here, hit, radius * 2.0f, Physics::DefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore);
            inSight = rayHit && hit.collider == first;
        }
        if (!rayHit) continue;
        // Distance runs to the victim's origin: with 200 damage and radius 7, 3.5 away gives 100,
        // while 7 or more clamps to 0 and is skipped below, push included.
        explosionDamageAmt = explosionDamage * Mathf::Clamp01(1.0f - d / radius);
        if (explosionDamageAmt < 1.0f || !inSight) continue;

        hitCollider = c;
        if (victim.layer == layers::kSoldier) {
            if (auto* health = victim.GetComponent<NpcHealth>())
                health->ApplyDamage(explosionDamageAmt, Vector3::zero(), here, myTransform, false, true, {}, 0.0f);
            if (auto* part = victim.GetComponent<LocationDamage>())
                part->ApplyDamage(explosionDamageAmt, Vector3::zero(), here, myTransform, false, true);
        }
        hitRigidbody = victim.GetComponent<Rigidbody>();
        // Scaling by mass cancels the impulse's division by mass, so light and heavy bodies gain
        // the same speed at the same distance.
        if (hitRigidbody)
            hitRigidbody->AddExplosionForce(blastForce * hitRigidbody->mass, here, radius, 3.0f, ForceMode::Impulse);
    }
    if (objectPoolIndex == 0) {
        if (auto* mesh = GetComponent<MeshCollider>())
            mesh->SetEnabled(false);
        else if (auto* box = GetComponent<BoxCollider>())
            box->SetEnabled(false);
    }

    StartRoutine(DetectDestroyed(), "DetectDestroyed");
}

// Polls every 0.2 seconds, waiting before the first check; without an audio source that first
// check already ends the loop.
Routine ExplosiveObject::DetectDestroyed() {
    do {
        co_await Wait(0.2f);
    } while (!(audioPlayed && !(aSource && aSource->isPlaying())));

    EffectPool* pool = EffectPool::instance.get();
    if (objectPoolIndex != 0) {
        // The reset comes before the hand-back, so it cannot overwrite the power that OnEnable
        // chooses for the next life.
        ResetExplosiveObject();
        if (pool)
            pool->Return(objectPoolIndex, gameObject());
        else
            gameObject().SetActive(false);
        co_return;
    }

    // Decals and arrows stuck in the object outlive it.
    std::vector<BulletHole*> holes;
    gameObject().GetComponentsInChildren<BulletHole>(holes, true);
    for (BulletHole* hole : holes) hole->Park();
    std::vector<ProjectileArrow*> arrows;
    gameObject().GetComponentsInChildren<ProjectileArrow>(arrows, true);
    for (ProjectileArrow* arrow : arrows) arrow->Release();
    world().Destroy(&gameObject());
}

void ExplosiveObject::ResetExplosiveObject() {
    detonated = false;
    audioPlayed = false;
    notBygrenade = false;  // the next life chooses its power afresh
    hitPoints = initialHitPoints;
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(true);
    // A recycled projectile must be solid again, or its next throw falls through the floor.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
}

}  // namespace ft
