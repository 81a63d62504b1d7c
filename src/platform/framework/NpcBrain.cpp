#include "platform/framework/NpcBrain.h"

#include <limits>

#include "platform/engine/Animator.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/engine/World.h"

namespace ft {

namespace {
bool IsUnder(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

bool Alive(const NpcHealth* h) { return h && !h->dead && h->hitPoints > 0.0f; }

// Soldiers aim at the chest of another soldier; the player's aim lift is added by the shot.
constexpr float kSoldierChestBelowEyes = 0.4f;
}  // namespace

void NpcBrain::Awake() {
    if (!CharacterDamageComponent) CharacterDamageComponent = GetComponent<NpcHealth>();
    if (!NPCAttackComponent) NPCAttackComponent = HookComponent(GetComponent<SoldierWeapon>());
    if (!NavAgent) NavAgent = GetComponent<NavMeshAgent>();
    if (!AnimatorComponent) AnimatorComponent = GetComponentInChildren<Animator>(true);
}

void NpcBrain::OnEnable() {
    // Spread the searches of a squad spawned in one frame over the interval.
    nextSearch_ = static_cast<float>(time().time) + random().Range(0.0f, searchInterval);
    FindPlayer();
}

void NpcBrain::OnDisable() {
    if (NavAgent && NavAgent->isActiveAndEnabled()) NavAgent->ResetPath();
    targetVisible = false;
}

void NpcBrain::FindPlayer() {
    if (playerObj && playerTransform) return;
    GameObject* player = nullptr;
    if (KillHooks* match = Hooks(world()).kills()) player = match->huntedPlayer().get();
    if (!player)
        if (GameObject* tagged = world().FindWithTag("Player")) {
            // The tag sits on the player's collider; the body is on it or above it.
            auto* body = tagged->GetComponentInParent<PlayerBody>();
            player = body ? &body->gameObject() : tagged;
        }
    if (!player) return;
    playerObj = player;
    playerTransform = player;
    PlayerBodyComponent = player->GetComponent<PlayerBody>();
    if (!PlayerBodyComponent) PlayerBodyComponent = player->GetComponentInChildren<PlayerBody>(true);
    PlayerMoverComponent = player->GetComponent<PlayerMover>();
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = HookComponent(world().FindObjectOfType<WeaponRigHooks>());
}

Vector3 NpcBrain::eyePosition() const { return transform().position() + Vector3::up() * eyeHeight; }

bool NpcBrain::IsFriend() const { return CharacterDamageComponent && CharacterDamageComponent->Friend; }

bool NpcBrain::targetIsPlayer() const {
    if (!target) return false;
    if (target == playerTransform) return true;
    return PlayerMoverComponent && PlayerMoverComponent->leanObj && target == PlayerMoverComponent->leanObj;
}

bool NpcBrain::PlayerAlive() const {
    return playerObj && playerObj->activeInHierarchy() && (!PlayerBodyComponent || !PlayerBodyComponent->dead);
}

float NpcBrain::PlayerEyeHeight() const {
    return PlayerMoverComponent ? PlayerMoverComponent->eyeHeight() : 1.6f;
}

bool NpcBrain::CanSee(const GameObject& who, float whoEyeHeight) const {
    Vector3 from = eyePosition();
    Vector3 to = who.transform().position() + Vector3::up() * whoEyeHeight;
    Vector3 d = to - from;
    float dist = d.magnitude();
    if (dist < 1e-3f) return true;
    if (dist > sightRange) return false;
    for (const RaycastHit& h :
         Physics::RaycastAll(world(), from, d, dist + 0.5f, searchMask, QueryTriggerInteraction::Ignore)) {
        GameObject* o = h.gameObject();
        if (!o || IsUnder(o, gameObject())) continue;  // our own body
        if (IsUnder(o, who)) return true;
        // The player's lean hitbox stands for the player.
        if (&who == playerObj.get() && PlayerMoverComponent && PlayerMoverComponent->leanObj &&
            IsUnder(o, *PlayerMoverComponent->leanObj))
            return true;
        return false;
    }
    // Nothing in the way and nothing of the target's own hit: open ground, it is there.
    return true;
}

bool NpcBrain::FindTarget() {
    FindPlayer();
    Vector3 here = transform().position();
    GameObject* best = nullptr;
    NpcBrain* bestBrain = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    GameObject* nearestUnseen = nullptr;
    NpcBrain* nearestUnseenBrain = nullptr;
    float nearestUnseenDist = std::numeric_limits<float>::infinity();

    auto consider = [&](GameObject& who, NpcBrain* brain, float whoEye) {
        float d = Vector3::Distance(here, who.transform().position());
        if (d > sightRange) return;
        if (CanSee(who, whoEye)) {
            if (d < bestDist) { best = &who; bestBrain = brain; bestDist = d; }
        } else if (d < nearestUnseenDist) {
            nearestUnseen = &who; nearestUnseenBrain = brain; nearestUnseenDist = d;
        }
    };

    bool friendSide = IsFriend();
    if (!friendSide && PlayerAlive()) consider(*playerObj, nullptr, PlayerEyeHeight());
    for (NpcBrain* other : world().FindObjectsOfType<NpcBrain>()) {
        if (other == this || !other->enabled() || other->IsFriend() == friendSide) continue;
        if (!Alive(other->CharacterDamageComponent.get())) continue;
        consider(other->gameObject(), other, other->eyeHeight);
    }

    if (!best && !target && nearestUnseen) {
        // Nobody in sight: head for the nearest hostile we know of, so squads find the fight.
        best = nearestUnseen;
        bestBrain = nearestUnseenBrain;
    } else if (!best) {
        return static_cast<bool>(target);
    }
    if (target != best) SetTarget(*best, bestBrain);
    return true;
}

void NpcBrain::SetTarget(GameObject& who, NpcBrain* brain) {
    target = &who;
    TargetAIComponent = brain;
    targetEyeHeight = brain ? brain->eyeHeight - kSoldierChestBelowEyes : PlayerEyeHeight() - 0.2f;
    lastVisibleTargetPosition = AimPointOf(who, brain);
    lastSeenTime = static_cast<float>(time().time);
}

Vector3 NpcBrain::AimPointOf(const GameObject& who, const NpcBrain* brain) const {
    Vector3 feet = who.transform().position();
    return brain ? feet + Vector3::up() * (brain->eyeHeight - kSoldierChestBelowEyes) : feet;
}

void NpcBrain::DropTarget() {
    target = nullptr;
    TargetAIComponent = nullptr;
    targetVisible = false;
}

bool NpcBrain::TargetStillValid() const {
    if (!target || !target->activeInHierarchy()) return false;
    if (TargetAIComponent) return TargetAIComponent->enabled() && Alive(TargetAIComponent->CharacterDamageComponent.get());
    if (targetIsPlayer()) return PlayerAlive();
    return false;  // a soldier whose brain has gone
}

void NpcBrain::TravelToPoint(Vector3 point) {
    travelPoint = point;
    travelling = true;
    if (NavAgent && NavAgent->isActiveAndEnabled()) {
        NavAgent->isStopped = false;
        NavAgent->SetDestination(point);
    }
}

void NpcBrain::Update() {
    if (CharacterDamageComponent && !Alive(CharacterDamageComponent.get())) {
        if (NavAgent && NavAgent->isActiveAndEnabled()) NavAgent->isStopped = true;
        return;
    }
    float now = static_cast<float>(time().time);
    if (!TargetStillValid()) DropTarget();
    if (now >= nextSearch_) {
        nextSearch_ = now + searchInterval;
        FindTarget();
    }
    Think();
}

void NpcBrain::Think() {
    float now = static_cast<float>(time().time);
    bool agentOn = NavAgent && NavAgent->isActiveAndEnabled();
    if (travelling && agentOn && NavAgent->remainingDistance() <= std::max(NavAgent->stoppingDistance, 0.5f))
        travelling = false;

    if (!target) {
        if (AnimatorComponent) AnimatorComponent->SetBool("Fire", false);
        if (!travelling && agentOn) NavAgent->ResetPath();
        if (AnimatorComponent) AnimatorComponent->SetFloat("Speed", agentOn && NavAgent->hasPath() ? NavAgent->speed : 0.0f);
        return;
    }

    float eye = TargetAIComponent ? TargetAIComponent->eyeHeight : PlayerEyeHeight();
    targetVisible = CanSee(*target, eye);
    if (targetVisible) {
        lastVisibleTargetPosition = AimPointOf(*target, TargetAIComponent.get());
        lastSeenTime = now;
    } else if (now - lastSeenTime > forgetTime) {
        DropTarget();
        return;
    }

    Vector3 here = transform().position();
    float dist = Vector3::Distance(here, target->transform().position());
    auto* gun = dynamic_cast<SoldierWeapon*>(NPCAttackComponent.get());
    bool reloading = gun && gun->weaponReloading();
    // While reloading after a finished attack the soldier keeps to the walk it was sent on.
    bool holdWalk = reloading && travelling;

    if (targetVisible && dist <= attackRange && !holdWalk) {
        travelling = false;
        attackFinished = false;
        if (agentOn) NavAgent->isStopped = true;
        Vector3 look = target->transform().position();
        look.y = here.y;
        if ((look - here).sqrMagnitude() > 1e-6f) transform().LookAt(look);
        if (AnimatorComponent) {
            AnimatorComponent->SetBool("Fire", true);
            AnimatorComponent->SetFloat("Speed", 0.0f);
        }
        if (gun && NPCAttackComponent->isActiveAndEnabled()) gun->FireWeapon();
        return;
    }

    if (AnimatorComponent) AnimatorComponent->SetBool("Fire", false);
    if (agentOn && !travelling) {
        Vector3 goal = target->transform().position();
        if (!targetVisible) goal = lastVisibleTargetPosition;
        NavAgent->isStopped = false;
        NavAgent->SetDestination(goal);
    }
    if (AnimatorComponent) AnimatorComponent->SetFloat("Speed", agentOn ? NavAgent->speed : 0.0f);
}

}  // namespace ft
