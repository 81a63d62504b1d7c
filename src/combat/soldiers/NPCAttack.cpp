/*
 * Runs a soldier's gun as a timed state machine. Fire lets a shot through when neither reloading
 * nor shooting is set; FireOneShot works out the aim, casts a ray and gives the first hit outside
 * the soldier's own object tree to DispatchHit, which sorts it by layer. Update carries a started
 * burst on, and LateUpdate times the muzzle flash from the same shootStartTime. The shot that
 * empties the clip starts Reload, which refills it across several frames. OnEnable has to run
 * before Fire, because it loads the clip and finds the brain.
 */
#include "combat/soldiers/NPCAttack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "combat/explosives/ExplosiveObject.h"
#include "combat/soldiers/LocationDamage.h"
#include "match/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/framework/BreakableProp.h"
#include "platform/framework/FallingFruit.h"
#include "platform/framework/LandMine.h"
#include "platform/framework/Layers.h"
#include "platform/framework/LeanHitbox.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ShotEffects.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {
// A whole number without a point, else its decimals without trailing zeros, then `tail`:
// written into `out` (at most `room` characters) rather than a new string. Its length.
size_t NumberLine(float v, const char* tail, char* out, size_t room) {
    // Values within 0.0001 of a whole number print as integers, so 12.0 gives "12"; 12.5 first
    // prints as "12.500000" and is then cut back to "12.5".
    int n = std::fabs(v - std::round(v)) < 1e-4f ? std::snprintf(out, room, "%lld", static_cast<long long>(std::llround(v)))
                                                 : std::snprintf(out, room, "%f", static_cast<double>(v));
    if (n < 0) return 0;
    // snprintf returns the length it wanted, not the length it wrote, so the result is capped to
    // what fits before the terminator.
    size_t len = std::min(static_cast<size_t>(n), room - 1);
    if (std::fabs(v - std::round(v)) >= 1e-4f)
        while (len > 0 && out[len - 1] == '0') --len;
    const int t = std::snprintf(out + len, room - len, "%s", tail);
    return t < 0 ? len : std::min(len + static_cast<size_t>(t), room - 1);
}

// Climbs from the object through its parents, itself included, so the root counts as under itself;
// a null object gives false.
bool IsUnder(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

// Each copy's arrival line is written into room the log keeps for it, and the look-ups of its
// OnEnable learn their casts now rather than in the fight.
void NPCAttack::OnCopiesReady(int count) {
    // A negative count would turn into a huge size_t, hence the clamp to 0 before the cast.
    world().log().KeepRoom(static_cast<size_t>(std::max(count, 0)), 32);
    hits.reserve(64);  // the room RaycastAll keeps in a list: each copy's first shot grows nothing
    if (firesnd) world().System<AudioMixer>().KeepName(firesnd->name);
    (void)GetComponent<NpcBrain>();
    (void)GetComponent<PlayerBody>();
    (void)GetComponent<PlayerMover>();
    (void)GetComponent<ShotEffects>();
    (void)GetComponent<AudioSource>();
}

void NPCAttack::OnEnable() {
    aiScript = GetComponent<NpcBrain>();
    myTransform = &gameObject();
    if (muzzleFlash) muzzleFlashTransform = &muzzleFlash->gameObject();

    // The level bonus is added to the template's damage, not to what an earlier enable left.
    if (!baseKnown_) {
        baseDamage_ = damage;
        baseKnown_ = true;
    }
    // Integer division makes the bonus rise in steps: a CurrentLevel of 14 gives 15 / 16 = 0, 15
    // gives 1 and 31 gives 2.
    damage = baseDamage_ + static_cast<float>((profile().GetInt(keys::CurrentLevel) + 1) / 16);
    char line[64];
    world().log().Write(LogLevel::Info, {line, NumberLine(damage, "PlayerHealthDiff", line, sizeof line)});

    AIComponent = GetComponent<NpcBrain>();
    if (AIComponent && AIComponent->playerObj)
        if (auto* body = AIComponent->playerObj->GetComponent<PlayerBody>())
            if (body->weaponObj) {
                ShotEffects* fx = body->weaponObj->GetComponent<ShotEffects>();
                if (!fx) fx = body->weaponObj->GetComponentInChildren<ShotEffects>(true);
                ShotEffectsComponent = fx;
            }
    if (ViewCamera* cam = ViewCamera::Main(world())) {
        playerObj = cam->playerObj;
        if (playerObj) PlayerMoverComponent = playerObj->GetComponent<PlayerMover>();
    }
    aSource = GetComponent<AudioSource>();

    // Two fire intervals in the past, so even at time 0 the previous shot counts as over: Update
    // clears shooting and LateUpdate shows no flash.
    shootStartTime = -2.0f * fireRate;
    bulletsLeft = bulletsPerClip;
    rnd = random().Range(6.0f, 8.0f);

    // A level-based match replaces the damage worked out above instead of adding to it: Level 3
    // gives 50, and from Level 13 on the cap of 100 holds.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->isLevelBased)
        damage = std::min(5.0f * static_cast<float>(gm->Level) + 35.0f, 100.0f);
    // The team-deathmatch difficulty damages come from the level screen, which does not outlive
    // its own scene: during a match soldiers keep the damage worked out above.
}

bool NPCAttack::TargetIsPlayer() const {
    NpcBrain* brain = aiScript.get();
    if (!brain || !brain->target) return false;
    if (brain->target == brain->playerTransform) return true;
    // The brain may be targeting the player's lean object in place of the player, so both count as
    // the player.
    return brain->PlayerMoverComponent && brain->PlayerMoverComponent->leanObj &&
           brain->target == brain->PlayerMoverComponent->leanObj;
}

bool NPCAttack::TargetIsLiveSoldier() const {
    NpcBrain* brain = aiScript.get();
    return brain && brain->TargetAIComponent && brain->TargetAIComponent->enabled();
}

void NPCAttack::Update() {
    float now = static_cast<float>(time().time);
    // Frees the trigger once the interval has passed, so the Fire call below can shoot in this
    // same frame.
    if (now > shootStartTime + fireRate) shooting = false;

    // Carries on only a burst that Fire has already begun, since its first shot is what clears
    // doneShooting. With burstShots 3 and a drawn extra of 2, the burst ends once shotsFired
    // reaches 5, or earlier if the target is lost.
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && (TargetIsPlayer() || TargetIsLiveSoldier())) {
        Fire();
        // The extra is drawn once per burst; without this flag the burst's length would change
        // from frame to frame.
        if (!randBurstState) {
            randShotsAmt = random().Range(0, randomShots);
            randBurstState = true;
        }
        return;
    }
    // Reached when the burst is complete, its target is gone or none is running. Clearing
    // shotsFired gives the next burst its full count.
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
}

void NPCAttack::Fire() {
    float now = static_cast<float>(time().time);
    if (reloading) {
        shooting = false;
    } else if (shooting) {
        // This call only clears the flag; the next shot waits for another call, which keeps shots
        // at least fireRate apart however often Fire is called.
        if (shootStartTime + fireRate < now) shooting = false;
    } else {
        // An empty clip with no reserve left: the soldier is out of bullets for good.
        if (bulletsLeft <= 0) return;
        FireOneShot();
        shootStartTime = now;
        shooting = true;
        doneShooting = false;
    }
}

void NPCAttack::FireOneShot() {
    NpcBrain* brain = aiScript ? aiScript.get() : AIComponent.get();
    Vector3 here = transform().position();
    Vector3 seen = brain ? brain->lastVisibleTargetPosition : here + transform().forward();

    // Aim point: point-blank shots go exactly where the target was seen.
    if (Vector3::Distance(here, seen) <= 2.5f) {
        targetPos = seen;
    } else {
        // The spread is a distance on each axis, not an angle, so it matters less from afar: an
        // offset of 0.5 is about 2.9 degrees at 10 units and 0.6 at 50.
        targetPos = seen + Vector3{random().Range(-inaccuracy, inaccuracy), random().Range(-inaccuracy, inaccuracy),
                                   random().Range(-inaccuracy, inaccuracy)};
        // Only a standing player's aim point is raised to eye height; a crouched or prone player,
        // or another soldier as target, keeps the point as seen.
        bool lowPlayer = PlayerMoverComponent && (PlayerMoverComponent->crouched || PlayerMoverComponent->prone);
        if (brain && !brain->TargetAIComponent && !lowPlayer && brain->playerObj)
            targetPos += brain->playerObj->transform().up() * brain->targetEyeHeight;
    }

    rayOrigin = here + Vector3::up() * (brain ? brain->eyeHeight : 0.0f);
    // Kept at full length because its magnitude also limits the ray: nothing beyond the aim point
    // can be hit.
    Vector3 toTarget = targetPos - rayOrigin;
    targetDir = toTarget.normalized();

    if (muzzleFlashTransform && ShotEffectsComponent)
        ShotEffectsComponent->BulletTracers(targetDir, muzzleFlashTransform->transform().position(), -3.0f, 0.0f, false);

    int mask = brain ? brain->searchMask : Physics::DefaultRaycastLayers;
    // Trigger volumes (pickups, zones) never stop a bullet.
    Physics::RaycastAll(world(), rayOrigin, targetDir, hits, toTarget.magnitude(), mask, QueryTriggerInteraction::Ignore);
    // The ray starts at the soldier's own eye height, so its own colliders may be in the list and
    // are passed over. The search stops at the first other one, so a bullet strikes one thing.
    const RaycastHit* hit = nullptr;
    for (const RaycastHit& h : hits)
        if (h.collider && !IsUnder(h.gameObject(), gameObject())) {
            hit = &h;
            break;
        }
    hitObject = hit != nullptr;
    if (hit) DispatchHit(*hit);

    if (aSource) {
        aSource->clip = firesnd;
        aSource->pitch = random().Range(fireFxRandPitch, 1.0f);
        if (aSource->volume > 0.0f && firesnd) aSource->PlayOneShot(firesnd, random().Range(0.05f, 0.25f));
    }

    // Sent for each shot, hit or miss, from where the soldier stands.
    NpcSenses::Report(world(), here, kGunfireHeard, Friend ? side::kPlayer : side::kEnemy, &gameObject());

    bulletsLeft -= 1;
    shotsFired += 1;
    bulletsPerClip -= 1;
    // Arms the flash for LateUpdate, which lowers the flag again once the flash is lit.
    mFlashState = true;
    SetEnabled(true);
    // Tests for exactly 0, so the routine starts on the shot that empties the clip; Fire then
    // refuses further shots until the refill.
    if (bulletsLeft == 0) StartRoutine(Reload(), "Reload");
}

void NPCAttack::DispatchHit(const RaycastHit& hit) {
    // The push depends on the physics step: with a step of 0.02 the divisor is 2, so a force of 20
    // becomes 10.
    if (Rigidbody* body = hit.rigidbody())
        body->AddForceAtPosition(targetDir * force / (time().fixedDeltaTime * 100.0f), hit.point);

    Collider* col = hit.collider.get();
    if (!col) return;
    int layer = col->layer();
    if (layer != layers::kPlayerParts && layer != layers::kPlayer && ShotEffectsComponent)
        ShotEffectsComponent->ImpactEffects(*col, hit.point, true, isMeleeAttack, hit.normal);
    // The damage field is the lower bound, so a value of 40 hits for 40 to 80.
    damageAmt = random().Range(damage, 2.0f * damage);

    GameObject& obj = col->gameObject();
    Vector3 here = transform().position();
    HitRecord record;
    record.damage = damageAmt;
    record.attackerPosition = here;
    record.attacker = myTransform;
    switch (layer) {
        case 0:
            // Fruit is looked up apart from the other kinds, so an object that carries both a
            // fruit and a prop receiver passes the hit to both.
            if (DamageReceiver* fruit = FindReceiver(obj, ReceiverKind::Fruit)) fruit->ApplyDamage(record);
            if (DamageReceiver* prop = FindReceiver(obj, {ReceiverKind::Prop, ReceiverKind::Explosive, ReceiverKind::Mine}))
                prop->ApplyDamage(record);
            break;
        case 11:
        case 20:
            if (Friend) break;  // a friendly soldier's stray round does the player no harm
            if (auto* body = obj.GetComponent<PlayerBody>()) body->ApplyDamage(damageAmt, myTransform, isMeleeAttack);
            if (auto* lean = obj.GetComponent<LeanHitbox>()) lean->ApplyDamage(damageAmt);
            break;
        case 13:
            Log("SlowS");
            // A round into one of its own side stops there and hurts no one.
            if (auto* other = obj.GetComponentInParent<NpcHealth>(); other && other->Friend == Friend) break;
            if (auto* health = obj.GetComponent<NpcHealth>())
                health->ApplyDamage(damageAmt, Vector3::zero(), here, myTransform, false, false, {}, 0.0f);
            if (DamageReceiver* part = FindReceiver(obj, ReceiverKind::HitLocation)) part->ApplyDamage(record);
            break;
        default: break;
    }
}

Routine NPCAttack::Reload() {
    // With no reserve the routine ends before reloading is set, and the clip stays empty.
    if (ammo <= 0) co_return;
    // Stays true across both waits, so Fire refuses to shoot. At the default reloadTime that is 2
    // + 1.75 = 3.75 seconds; with canReload false there is no wait and the refill is immediate.
    reloading = true;
    if (canReload) {
        NpcBrain* brain = aiScript.get();
        if (brain && brain->AnimatorComponent) brain->AnimatorComponent->SetBool("Reload", true);
        co_await Wait(2.0f);

        // Fetched again because the brain may have gone during the wait, which would leave the
        // earlier raw pointer dangling.
        brain = aiScript.get();
        if (brain && brain->AnimatorComponent) brain->AnimatorComponent->SetBool("Reload", false);
        Ref<GameObject> patrol;
        if (brain && brain->PlayerBodyComponent) patrol = brain->PlayerBodyComponent->patrolPoint;
        Show(patrol);
        if (brain && brain->playerTransform) {
            // Turn on the spot, to where the player was last known to be: the soldier stays upright.
            Vector3 p = brain->lastKnownPosition;
            p.y = transform().position().y;
            transform().LookAt(p);
        }
        if (brain) brain->attackFinished = true;
        auto* agent = GetComponent<NavMeshAgent>();
        // The walk to the patrol point starts only if the agent's present path is still longer
        // than rnd, drawn between 6 and 8.
        if (brain && agent && patrol && agent->remainingDistance() > rnd) brain->TravelToPoint(patrol->transform().position());
        co_await Wait(reloadTime);

        Hide(patrol);
        brain = aiScript.get();
        if (brain && GetComponent<NavMeshAgent>() && brain->playerTransform) brain->TravelToPoint(brain->lastKnownPosition);
    }
    bulletsPerClip = ammoToReload;
    bulletsLeft = ammoToReload;
    reloading = false;
}

void NPCAttack::LateUpdate() {
    if (!muzzleFlash) return;
    // The flash lasts a third of the fire interval, about 0.032 seconds at a fireRate of 0.097.
    if (static_cast<float>(time().time) - shootStartTime < 0.33f * fireRate) {
        if (mFlashState) {
            muzzleFlash->SetEnabled(true);
            mFlashState = false;
        }
    } else if (!mFlashState) {
        muzzleFlash->SetEnabled(false);
    }
}

}  // namespace ft
