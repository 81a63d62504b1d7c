#include "platform/framework/NpcBrain.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"

namespace ft {

namespace {
bool IsUnder(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

bool Alive(const NpcHealth* h) { return h && !h->dead && h->hitPoints > 0.0f; }

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Soldiers aim at the chest of another soldier; the player's aim lift is added by the shot.
constexpr float kSoldierChestBelowEyes = 0.4f;
// A crouching player's body: the shot adds no lift for him, so the brain aims here itself.
constexpr float kCrouchedBodyHeight = 0.7f;
constexpr float kContactMemory = 1.5f;  // seconds out of sight that still count as "in the fight"
constexpr int kLook = 6;  // hostiles looked at per search: the nearest few
constexpr float kGrenadeAfter = 2.5f;  // seconds a player must stay out of sight to earn a grenade
constexpr int kGrenadesCarried = 2;
constexpr float kFlankReach = 8.0f;  // how far to the side of the target a flank ends
constexpr float kGrenadeScare = 6.0f;  // a grenade coming down this near is run from (the blast hurts out to 7 m)
}  // namespace

void NpcBrain::Awake() {
    if (!CharacterDamageComponent) CharacterDamageComponent = GetComponent<NpcHealth>();
    if (!NPCAttackComponent) NPCAttackComponent = HookComponent(GetComponent<SoldierWeapon>());
    if (!GrenadeComponent) GrenadeComponent = HookComponent(GetComponentInChildren<SoldierThrower>(true));
    if (!NavAgent) NavAgent = GetComponent<NavMeshAgent>();
    if (!AnimatorComponent) AnimatorComponent = GetComponentInChildren<Animator>(true);
}

// Made ready on the template: the copies take its animator's parameters with their room (an
// unset one reads as these defaults), and the senses keep room for them.
void NpcBrain::OnCopiesReady(int count) {
    Animator* animator = AnimatorComponent ? AnimatorComponent.get() : GetComponentInChildren<Animator>(true);
    if (animator) {
        animator->SetFloat("Speed", animator->GetFloat("Speed"));
        animator->SetBool("Fire", animator->GetBool("Fire"));
        animator->SetBool("Crouch", animator->GetBool("Crouch"));
    }
    NpcSenses::Of(world()).MakeRoom(count, squadId >= 0 ? squadId : -1 - side());
    route_.reserve(NavMesh::kMaxPathCorners);  // each copy's first flank looked at grows nothing
    // The look-ups of an arrival (FindPlayer) learn their casts now rather than in the fight.
    (void)world().FindObjectOfType<WeaponRigHooks>();
    (void)GetComponent<PlayerBody>();
    (void)GetComponent<PlayerMover>();
}

void NpcBrain::OnEnable() {
    const float now = static_cast<float>(time().time);
    // Spread the searches of a squad spawned in one frame over the interval.
    nextSearch_ = now + random().Range(0.0f, searchInterval);
    nextListen_ = nextSearch_;
    nextRumour_ = now + random().Range(0.5f, 2.0f);
    lastHitPoints_ = CharacterDamageComponent ? CharacterDamageComponent->hitPoints : -1.0f;
    lastTick_ = now;
    downReported_ = fellBack_ = false;
    lostSeen_ = now;
    cameFrom_ = transform().position();
    FindPlayer();
    Senses().Join(*this);
}

void NpcBrain::OnDisable() {
    if (NavAgent && NavAgent->isActiveAndEnabled()) NavAgent->ResetPath();
    targetVisible = false;
    Unclaim();
    if (World* w = &world(); w->TryGetSystem<NpcSenses>()) {
        NpcSenses& senses = NpcSenses::Of(*w);
        senses.Leave(*this);
        if (CharacterDamageComponent && !Alive(CharacterDamageComponent.get())) MateDown(senses);
    }
}

void NpcBrain::MateDown(NpcSenses& senses) {
    if (downReported_) return;
    downReported_ = true;
    SquadBoard& board = senses.Squad(squadId >= 0 ? squadId : -1 - side());
    board.lostAt = static_cast<float>(time().time);
    board.lostWhere = transform().position();
    // The plan dies with him: the leader plans the next flank afresh.
    if (board.flanker.get() == this || !board.flanker) board.flanker = nullptr;
    board.nextFlank = std::min(board.nextFlank, board.lostAt + 2.0f);
}

void NpcBrain::HearMateDown(float now) {
    SquadBoard& board = Board();
    if (board.lostAt <= lostSeen_ || downReported_) return;
    lostSeen_ = board.lostAt;
    if (now - board.lostAt > 3.0f || Vector3::Distance(transform().position(), board.lostWhere) > 40.0f) return;
    // A man down: get behind something now, and the first to see it calls it.
    underFireUntil_ = std::max(underFireUntil_, now + 2.0f);
    nextCoverLook_ = 0.0f;
    if (board.lostCalled < board.lostAt) {
        board.lostCalled = board.lostAt;
        Say("calls a man down");
    }
    if (!target && !targetVisible) {
        wantTurn_ = true;
        turnTo_ = board.lostWhere;
    }
}

void NpcBrain::FindPlayer() {
    if (playerObj && playerTransform) return;
    // Searching the scene walks every object: without a player, ask again only now and then.
    const float now = static_cast<float>(time().time);
    if (now < nextPlayerSearch_) return;
    nextPlayerSearch_ = now + 2.0f;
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

// --- plain questions ---------------------------------------------------------------------------------

Vector3 NpcBrain::eyePosition() const { return transform().position() + Vector3::up() * eyeHeight; }
bool NpcBrain::IsFriend() const { return CharacterDamageComponent && CharacterDamageComponent->Friend; }
bool NpcBrain::alive() const { return enabled() && (!CharacterDamageComponent || Alive(CharacterDamageComponent.get())); }
int NpcBrain::side() const { return IsFriend() ? side::kPlayer : side::kEnemy; }

bool NpcBrain::targetIsPlayer() const {
    if (!target) return false;
    if (target == playerTransform) return true;
    return PlayerMoverComponent && PlayerMoverComponent->leanObj && target == PlayerMoverComponent->leanObj;
}

bool NpcBrain::PlayerAlive() const {
    return playerObj && playerObj->activeInHierarchy() && (!PlayerBodyComponent || !PlayerBodyComponent->dead);
}

float NpcBrain::PlayerEyeHeight() const { return PlayerMoverComponent ? PlayerMoverComponent->eyeHeight() : 1.6f; }

float NpcBrain::EyeOf(const GameObject& who, const NpcBrain* brain) const {
    if (brain) return brain->eyeHeight;
    return &who == playerObj.get() ? PlayerEyeHeight() : 1.6f;
}

float NpcBrain::reactionTime() const { return 0.9f - 0.6f * Mathf::Clamp01(skill); }

float NpcBrain::aimError(float distance, float targetSpeed) const {
    const float k = 0.025f + 0.035f * (1.0f - Mathf::Clamp01(skill));
    return k * distance + 0.3f * targetSpeed;
}

bool NpcBrain::InView(Vector3 point) const {
    Vector3 d = Flat(point - transform().position());
    const float dist = d.magnitude();
    if (dist <= nearSense) return true;
    if (dist > sightRange) return false;
    return Vector3::Angle(Flat(transform().forward()), d) <= fieldOfView * 0.5f;
}

bool NpcBrain::CanSee(const GameObject& who, float whoEyeHeight) const {
    Vector3 from = eyePosition();
    Vector3 to = who.transform().position() + Vector3::up() * whoEyeHeight;
    Vector3 d = to - from;
    float dist = d.magnitude();
    if (dist < 1e-3f) return true;
    if (dist > sightRange) return false;
    // The first thing in the way past our own head decides. Of the nearest three hits the ray
    // meets, our own parts are passed over; three of them before anything else blind us.
    constexpr int kHits = 3;
    RaycastHit hit;
    bool blinded = false;
    const bool blocked = Physics::RaycastIgnoring(world(), from, d, gameObject(), kHits, hit, blinded, dist + 0.5f, searchMask,
                                                  QueryTriggerInteraction::Ignore);
    if (blinded) return false;
    // Nothing in the way and nothing of the target's own hit: open ground, it is there.
    if (!blocked) return true;
    GameObject* o = hit.gameObject();
    if (IsUnder(o, who)) return true;
    // The player's lean hitbox stands for the player.
    return &who == playerObj.get() && PlayerMoverComponent && PlayerMoverComponent->leanObj &&
           IsUnder(o, *PlayerMoverComponent->leanObj);
}

bool NpcBrain::BlockedFrom(Vector3 from, Vector3 to) const {
    Vector3 d = to - from;
    const float dist = d.magnitude();
    if (dist < 1e-3f) return false;
    // Only what does not walk: soldiers and the player are no cover.
    const int mask =
        searchMask & ~(layers::Bit(layers::kSoldier) | layers::Bit(layers::kPlayer) | layers::Bit(layers::kPlayerParts));
    return Physics::Raycast(world(), from, d / dist, dist, mask, QueryTriggerInteraction::Ignore);
}

bool NpcBrain::CanSeeNow(const GameObject& who, float whoEyeHeight) {
    for (int i = 0; i < sightLineCount_; ++i)
        if (sightLines_[i].who == &who && sightLines_[i].eye == whoEyeHeight) return sightLines_[i].seen;
    const bool seen = CanSee(who, whoEyeHeight);
    if (sightLineCount_ < kSightLines) sightLines_[sightLineCount_++] = {&who, whoEyeHeight, seen};
    return seen;
}

bool NpcBrain::MateInLine(Vector3 aimAt) {
    const Vector3 from = eyePosition();
    const Vector3 line = aimAt - from;
    const float length = line.magnitude();
    if (length < 1.0f) return false;
    const Vector3 dir = line / length;
    // A body's width either side of the line and the rounds' spread, from its feet to its head.
    auto inLine = [&](Vector3 feet) {
        const Vector3 chest = feet + Vector3::up() * 1.1f;
        const float along = Vector3::Dot(chest - from, dir);
        if (along <= 0.3f || along >= length - 0.3f) return false;
        const Vector3 off = chest - (from + dir * along);
        return Flat(off).magnitude() < 0.8f && std::fabs(off.y) < 1.1f;
    };
    if (IsFriend() && PlayerAlive() && inLine(playerObj->transform().position())) return true;
    NpcBrain* mates[8];
    const int n = Senses().Nearest(side(), transform().position(), length, mates, 8, this);
    for (int i = 0; i < n; ++i)
        if (mates[i] != TargetAIComponent.get() && inLine(mates[i]->transform().position())) return true;
    return false;
}

// The world's senses, looked up once: a brain asks them several times a think.
NpcSenses& NpcBrain::Senses() const {
    if (!senses_.system) senses_.system = &NpcSenses::Of(world());
    return *senses_.system;
}

SquadBoard& NpcBrain::Board() const { return Senses().Squad(squadId >= 0 ? squadId : -1 - side()); }

void NpcBrain::Say(const std::string& what) {
    // The same move again within a few seconds is no news.
    const float now = static_cast<float>(time().time);
    if (what == lastSaid_ && now - lastSaidAt_ < 8.0f) return;
    lastSaid_ = what;
    lastSaidAt_ = now;
    for (auto& fn : onAction) fn(*this, what);
}

// --- targets -----------------------------------------------------------------------------------------

bool NpcBrain::FindTarget() {
    sightLineCount_ = 0;  // asked from outside a think, the world may have moved since the last
    FindPlayer();
    Vector3 here = transform().position();
    GameObject* best = nullptr;
    NpcBrain* bestBrain = nullptr;
    float bestDist = sightRange + 1.0f;
    auto consider = [&](GameObject& who, NpcBrain* brain) {
        float d = Vector3::Distance(here, who.transform().position());
        if (d >= bestDist || !InView(who.transform().position())) return;
        if (!CanSeeNow(who, EyeOf(who, brain))) return;
        best = &who;
        bestBrain = brain;
        bestDist = d;
    };
    if (!IsFriend() && PlayerAlive()) consider(*playerObj, nullptr);
    NpcBrain* near[kLook];
    const int n = Senses().Nearest(IsFriend() ? side::kEnemy : side::kPlayer, here, sightRange, near, kLook, this);
    for (int i = 0; i < n; ++i) consider(near[i]->gameObject(), near[i]);
    if (!best) return static_cast<bool>(target);
    // Keep a visible current target unless the new one is much nearer.
    if (target && targetVisible && target != best && Vector3::Distance(here, target->transform().position()) < bestDist * 1.5f)
        return true;
    if (target != best) SetTarget(*best, bestBrain);
    return true;
}

void NpcBrain::SetTarget(GameObject& who, NpcBrain* brain) {
    const float now = static_cast<float>(time().time);
    const bool fresh = target.get() != &who || now - lastSeenTime > 3.0f;
    target = &who;
    TargetAIComponent = brain;
    targetEyeHeight = brain ? brain->eyeHeight - kSoldierChestBelowEyes : PlayerEyeHeight() - 0.2f;
    lastKnownPosition = who.transform().position();
    lastVisibleTargetPosition = AimPointOf(who, brain);
    lastTargetFeet_ = lastKnownPosition;
    haveFix_ = false;
    targetVelocity_ = {};
    lastSeenTime = now;
    trackedSince_ = now;
    // A new face: a moment to take it in before the first shot.
    if (fresh) {
        reactAt_ = std::max(reactAt_, now + reactionTime());
        engagedAt_ = now;
    }
}

Vector3 NpcBrain::AimPointOf(const GameObject& who, const NpcBrain* brain) const {
    Vector3 feet = who.transform().position();
    if (brain) return feet + Vector3::up() * (brain->eyeHeight - kSoldierChestBelowEyes);
    if (&who == playerObj.get() && PlayerMoverComponent && (PlayerMoverComponent->crouched || PlayerMoverComponent->prone))
        return feet + Vector3::up() * kCrouchedBodyHeight;
    return feet;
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
    WalkTo(point);
}

// --- senses --------------------------------------------------------------------------------------------

void NpcBrain::FeelHits(float now) {
    if (!CharacterDamageComponent) return;
    const float hp = CharacterDamageComponent->hitPoints;
    const bool hurt = lastHitPoints_ >= 0.0f && hp < lastHitPoints_;
    lastHitPoints_ = hp;
    if (!hurt) return;
    underFireUntil_ = now + 3.0f;
    NpcHealth& h = *CharacterDamageComponent;
    GameObject* by = h.lastAttacker ? h.lastAttacker->root() : nullptr;
    if (h.lastHitFromPlayer && playerObj) by = playerObj.get();
    // The round came from that way, from about that far: the crack and the hit tell no more.
    const Vector3 here = transform().position();
    Vector3 from = by ? NpcSenses::EarGuess(here, by->transform().position(), random()) : here - h.lastAttackDir * 10.0f;
    if (!by && h.lastAttackDir.sqrMagnitude() < 1e-6f) return;  // a blast: no one to turn to
    // Whoever shot it: turn that way at once, and fire back without the usual pause to think.
    wantTurn_ = true;
    turnTo_ = from;
    if (by && !targetVisible) {
        NpcBrain* other = by->GetComponent<NpcBrain>();
        const bool hostile = other ? other->side() != side() : (by == playerObj.get() && !IsFriend());
        if (hostile) {
            if (target.get() != by) SetTarget(*by, other);
            lastKnownPosition = from;
            lastSeenTime = now;
        }
    }
    reactAt_ = std::min(reactAt_, now + 0.2f + 0.2f * (1.0f - skill));
}

void NpcBrain::Listen(float now) {
    if (now < nextListen_) return;
    nextListen_ = now + searchInterval;
    Noise heard;
    const Vector3 here = transform().position();
    if (!Senses().Hear(here, side(), lastHeard_, heard)) return;
    lastHeard_ = heard.time;
    if (targetVisible) return;
    // Someone fired or something blew up over there: look that way, and go and see if nothing
    // else is known. An ear gives a direction and a rough distance, not the place.
    const Vector3 guess = NpcSenses::EarGuess(here, heard.position, random());
    wantTurn_ = true;
    turnTo_ = guess;
    if (!target || now - lastSeenTime > kContactMemory) {
        huntPoint_ = guess;
        hunting_ = true;
        patrolling_ = false;
        if (mode == Mode::Search) mode = Mode::Hunt;  // a fresh lead: go there first
        // The player's own shots tell a soldier who is out there; a blast does not.
        if (!target && !IsFriend() && !heard.blast && heard.side == side::kPlayer && PlayerAlive() &&
            heard.source == playerObj->root()->instanceId()) {
            SetTarget(*playerObj, nullptr);
            lastSeenTime = now - kContactMemory - 0.01f;  // heard, not seen
        }
        if (target) lastKnownPosition = guess;
    }
}

void NpcBrain::ShareWithSquad(float now) {
    SquadBoard& board = Board();
    if (targetVisible && target) {
        board.target = target;
        board.targetPosition = lastKnownPosition;
        board.seenTime = now;
        // Called in to the whole side too, for squads with nothing to go on.
        if (squadId >= 0) {
            SquadBoard& all = Senses().Squad(-1 - side());
            all.target = target;
            all.targetPosition = lastKnownPosition;
            all.seenTime = now;
        }
        return;
    }
    // Nothing of its own in sight: what a mate saw is as good, when it is newer.
    if (board.target && board.seenTime > lastSeenTime + 0.5f && now - board.seenTime < forgetTime) {
        GameObject* who = board.target.get();
        NpcBrain* other = who->GetComponent<NpcBrain>();
        const bool hostile =
            other ? other->side() != side() && other->alive() : (who == playerObj.get() && !IsFriend() && PlayerAlive());
        if (!hostile) return;
        if (target.get() != who) SetTarget(*who, other);
        lastKnownPosition = board.targetPosition;
        lastSeenTime = board.seenTime;
        targetVisible = false;
    }
}

void NpcBrain::Look(float now) {
    if (!target) return;
    const float eye = EyeOf(*target, TargetAIComponent.get());
    targetVisible = InView(target->transform().position()) && CanSeeNow(*target, eye);
    if (!targetVisible) return;
    const Vector3 feet = target->transform().position();
    const float dt = now - lastLookTime_;
    if (haveFix_ && dt > 1e-3f) targetVelocity_ = Vector3::Lerp(targetVelocity_, Flat(feet - lastTargetFeet_) / dt, 0.3f);
    haveFix_ = true;
    lastTargetFeet_ = feet;
    lastLookTime_ = now;
    lastKnownPosition = feet;
    lastSeenTime = now;
    hunting_ = false;
    searchUntil_ = -1000.0f;
    // The aim drifts: more at range and on a moving target; steady on a still one it tracks.
    const float speed = targetVelocity_.magnitude();
    if (speed > 1.0f) trackedSince_ = now;
    const float settle = std::max(0.35f, 1.0f - (now - trackedSince_) / 3.0f);
    const float dist = Vector3::Distance(eyePosition(), feet);
    const float r = aimError(dist, speed) * settle;
    Vector3 off{random().Range(-1.0f, 1.0f), random().Range(-0.6f, 0.6f), random().Range(-1.0f, 1.0f)};
    lastVisibleTargetPosition = AimPointOf(*target, TargetAIComponent.get()) + off * r;
}

// --- the frame -----------------------------------------------------------------------------------------

void NpcBrain::Update() {
    if (CharacterDamageComponent && !Alive(CharacterDamageComponent.get())) {
        if (NavAgent && NavAgent->isActiveAndEnabled()) NavAgent->isStopped = true;
        Unclaim();
        MateDown(Senses());
        return;
    }
    const float now = static_cast<float>(time().time);
    sightLineCount_ = 0;
    if (!TargetStillValid()) DropTarget();
    FeelHits(now);
    if (now >= nextSearch_) {
        nextSearch_ = now + searchInterval;
        FindTarget();
    }
    Look(now);
    Listen(now);
    HearMateDown(now);
    ShareWithSquad(now);
    Decide(now);
    lastTick_ = now;
}

void NpcBrain::Decide(float now) {
    const float dt = std::max(0.0f, now - lastTick_);
    const bool agentOn = NavAgent && NavAgent->isActiveAndEnabled();
    auto* gun = dynamic_cast<SoldierWeapon*>(NPCAttackComponent.get());
    const bool reloading = gun && gun->weaponReloading();
    if (travelling && (!reloading || (agentOn && NavAgent->remainingDistance() <= std::max(NavAgent->stoppingDistance, 0.5f))))
        travelling = false;

    // A grenade in the hand goes when the arm has swung.
    if (throwAt_ >= 0.0f) {
        Face(throwPoint_, dt);
        Stand();
        if (now >= throwAt_) {
            throwAt_ = -1.0f;
            if (auto* thrower = dynamic_cast<SoldierThrower*>(GrenadeComponent.get())) {
                if (GameObject* hand = thrower->throwingHand()) {
                    // The lowest arc that lands there, at the throw's speed.
                    const Vector3 from = hand->transform().position();
                    const Vector3 d = throwPoint_ - from;
                    const float reach = Flat(d).magnitude(), v = std::max(1.0f, thrower->throwVelocity()), g = 9.81f;
                    float pitch = 45.0f;
                    for (float deg = -10.0f; deg <= 45.0f; deg += 1.0f) {
                        const float vx = v * std::cos(deg * Mathf::Deg2Rad), vy = v * std::sin(deg * Mathf::Deg2Rad);
                        const float t = (vy + std::sqrt(std::max(0.0f, vy * vy + 2.0f * g * (from.y - throwPoint_.y)))) / g;
                        if (vx * t >= reach) {
                            pitch = deg;
                            break;
                        }
                    }
                    const float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
                    hand->transform().SetRotation(Quaternion::Euler(-pitch, yaw, 0));
                }
                thrower->ReleaseGrenade();
                Say("throws a grenade");
            }
        }
        return;
    }

    SpotGrenade(now);
    if (now < dodgeUntil_ && now >= dodgeFrom_) {
        // Nothing else matters until it has gone off.
        SetCrouched(false);
        WalkTo(dodgePoint_, 1.15f);
        return;
    }

    if (wantTurn_ && !targetVisible) {
        Face(turnTo_, dt);
        if (Vector3::Angle(Flat(transform().forward()), Flat(turnTo_ - transform().position())) < 5.0f) wantTurn_ = false;
    }

    if (travelling) {  // the reload walk
        SetCrouched(false);
        return;
    }

    const bool inContact = target && (targetVisible || now - lastSeenTime < kContactMemory);
    if (inContact) {
        const float dist = Vector3::Distance(transform().position(), lastKnownPosition);
        if (dist <= attackRange || mode == Mode::Cover || mode == Mode::Flank) {
            Fight(now, dist);
            return;
        }
    }
    if (AnimatorComponent) AnimatorComponent->SetBool("Fire", false);
    // Suppressing fire: keep the head of a target that just went out of sight down while a mate
    // goes round the side or runs for cover, into where he was last seen.
    if (target && now - lastSeenTime < 5.0f && (mode == Mode::Cover || mode == Mode::Fight) && MateMoving(now) &&
        Board().target == target) {
        if (claimed_ && coverLow_) SetCrouched(false);
        Stand();
        Face(lastKnownPosition, dt);
        FireBursts(now);
        Say("gives covering fire");
        return;
    }
    if (TryGrenade(now)) return;
    if (GrenadeWorthWaiting(now)) {
        // He ducked out of sight: wait a moment to see whether he stays down.
        Face(lastKnownPosition, std::max(0.0f, now - lastTick_));
        Stand();
        return;
    }
    Hunt(now);
}

void NpcBrain::Fight(float now, float dist) {
    const float dt = std::max(0.0f, now - lastTick_);
    attackFinished = false;
    auto* gun = dynamic_cast<SoldierWeapon*>(NPCAttackComponent.get());
    const bool reloading = gun && gun->weaponReloading();
    const bool underFire = now < underFireUntil_;
    SquadBoard& board = Board();

    if (mode == Mode::Flank) {
        if (board.flanker.get() != this || now > board.flankUntil || !NavAgent) {
            mode = Mode::Fight;
        } else if (NavAgent->remainingDistance() < 1.5f || (targetVisible && dist < kFlankReach + 1.5f)) {
            mode = Mode::Fight;
            board.flanker = nullptr;
            board.nextFlank = now + 8.0f;
        } else {
            SetCrouched(false);
            if (targetVisible) {
                Face(lastKnownPosition, dt);
                FireBursts(now);
            }
            return;  // still on the way round
        }
    }

    if (mode == Mode::Cover && claimed_) {
        const bool there = Vector3::Distance(Flat(transform().position()), Flat(claimedSpot_)) < 0.8f;
        if (!there) {
            WalkTo(claimedSpot_, 1.25f);  // a sprint, not a jog
            SetCrouched(false);
            arrivedInCover_ = false;
            // Running for it: only a soldier already facing the target fires on the way.
            if (targetVisible && InView(lastKnownPosition) && skill > 0.6f) FireBursts(now);
            return;
        }
        // In cover: duck while reloading and between bursts, come up to fire.
        Face(lastKnownPosition, dt);
        if (!arrivedInCover_) {
            // Just in: the player saw him run there and waits for the head; a moment down first.
            arrivedInCover_ = true;
            hideUntil_ = std::max(hideUntil_, now + random().Range(1.0f, 2.0f) * (underFire ? 1.5f : 1.0f));
            peekUntil_ = 0;
        }
        // A burst once begun is fired from up there to its end, never into the crate.
        const bool bursting = gun && gun->burstRunning();
        bool up = (now < peekUntil_ || bursting) && !reloading;
        if (!up && peekUntil_ > hideUntil_) {
            // Just ducked back: stay down a while, longer while the rounds keep coming.
            hideUntil_ = now + random().Range(0.8f, 2.0f) * (underFire ? 1.5f : 1.0f);
            peekUntil_ = 0;
        } else if (!up && now >= hideUntil_ && !reloading) {
            peekUntil_ = now + random().Range(1.2f, 2.4f);
            up = true;
        }
        if (coverLow_) {
            SetCrouched(!up);
            Stand();
        } else {
            SetCrouched(false);
            WalkTo(up ? peekSpot_ : claimedSpot_, 0.6f);
        }
        if (up) FireBursts(now);
        // The target moved off: this spot no longer hides it, or it is out of reach.
        if (now >= nextCoverLook_) {
            nextCoverLook_ = now + 1.5f;
            const Vector3 tEye = lastKnownPosition + Vector3::up() * 1.4f;
            if (!BlockedFrom(tEye, claimedSpot_ + Vector3::up() * 0.9f) || dist > attackRange * 1.2f) {
                Unclaim();
                mode = Mode::Fight;
            } else if (TryFlank(now, dist)) {
                return;
            } else if (dist > 16.0f && now - coverSince_ > 5.0f && !reloading && !underFire &&
                       random().value() < 0.25f + 0.4f * skill) {
                // Work forward from cover to cover while the target is still far off.
                SeekCover(now, true, false);
            }
        }
        return;
    }

    mode = Mode::Fight;
    SetCrouched(false);
    // Badly hurt: back to cover farther off, once.
    if (!fellBack_ && CharacterDamageComponent &&
        CharacterDamageComponent->hitPoints < 0.35f * CharacterDamageComponent->maximumHitPoints &&
        SeekCover(now, false, true)) {
        fellBack_ = true;
        return;
    }
    // Under fire in the open, or a fight just begun at range: find something solid to get behind.
    const bool opening = now - engagedAt_ < 2.5f && dist > 10.0f;
    if ((underFire || reloading || opening) && SeekCover(now, false, false)) return;
    if (TryFlank(now, dist)) return;
    Face(lastKnownPosition, dt);
    // In the open: side-steps while firing, so that one is not a standing target.
    const bool agentOn = NavAgent && NavAgent->isActiveAndEnabled();
    if (agentOn && now >= nextStrafe_) {
        nextStrafe_ = now + random().Range(1.2f, 2.6f);
        strafeSide_ = random().value() < 0.5f ? -1.0f : 1.0f;
        const Vector3 here = transform().position();
        Vector3 toT = Flat(lastKnownPosition - here).normalized();
        Vector3 across{toT.z, 0, -toT.x};
        Vector3 goal = here + across * (strafeSide_ * random().Range(1.5f, 3.5f));
        // Closing in a little when far off, backing off when too close.
        if (dist > attackRange * 0.7f)
            goal += toT * 2.0f;
        else if (dist < 6.0f)
            goal -= toT * 2.0f;
        Vector3 onMesh;
        if (NavMesh::SamplePosition(world(), goal, 1.5f, onMesh)) WalkTo(onMesh, 0.55f);
    }
    if (targetVisible || MateMoving(now))
        FireBursts(now);
    else if (AnimatorComponent)
        AnimatorComponent->SetBool("Fire", false);
}

bool NpcBrain::SeekCover(float now, bool advance, bool retreat) {
    if (!NavAgent || !NavAgent->isActiveAndEnabled() || (!advance && !retreat && now < nextCoverLook_)) return false;
    nextCoverLook_ = now + 1.0f;
    NpcSenses& senses = Senses();
    CoverSpot spots[12];
    const Vector3 here = transform().position();
    const float dist = Vector3::Distance(here, lastKnownPosition);
    // Moving up: the spots around a point a third of the way to the target; falling back: behind.
    const Vector3 away = Flat(here - lastKnownPosition).normalized();
    const Vector3 around = advance ? Vector3::Lerp(here, lastKnownPosition, 0.35f) : retreat ? here + away * 8.0f : here;
    const int n = senses.CoverNear(around, advance ? 10.0f : 14.0f, spots, 12);
    const Vector3 tEye = lastKnownPosition + Vector3::up() * 1.4f;
    // Every spot that hides it is weighed: whether it hides it standing too, how long the run
    // there is, and how much of that run the threat can watch.
    int tested = 0, best = -1;
    float bestScore = -1e9f;
    bool bestLow = true;
    Vector3 bestPeek;
    for (int i = 0; i < n && tested < 6; ++i) {
        const CoverSpot& s = spots[i];
        const float toTarget = Vector3::Distance(s.position, lastKnownPosition);
        if (toTarget < (advance ? 9.0f : 5.0f) || toTarget > attackRange) continue;
        if (advance && toTarget > dist - 5.0f) continue;  // forward
        if (retreat && toTarget < dist + 2.0f) continue;  // back
        if (!advance && !retreat && dist - toTarget > 6.0f) continue;  // not past its muzzle
        if (senses.CoverTaken(s.position, this)) continue;
        ++tested;
        // Crouched, the solid must stand between the target's eyes and ours.
        if (!BlockedFrom(tEye, s.position + Vector3::up() * (eyeHeight - crouchDrop))) continue;
        const bool low = !BlockedFrom(tEye, s.position + Vector3::up() * (eyeHeight + 0.05f));
        Vector3 peek;
        if (!low) {
            // Tall cover: fire round its edge, a step out to the side away from the solid.
            Vector3 toT = Flat(lastKnownPosition - s.position).normalized();
            Vector3 across{toT.z, 0, -toT.x};
            if (Vector3::Dot(across, Flat(s.solid - s.position)) > 0) across = across * -1.0f;
            if (!NavMesh::SamplePosition(world(), s.position + across * 1.4f, 0.8f, peek)) continue;
            if (BlockedFrom(tEye, peek + Vector3::up() * eyeHeight)) continue;  // no view from there either
        }
        int exposed = 0;
        for (float t : {0.35f, 0.7f})
            if (!BlockedFrom(tEye, Vector3::Lerp(here, s.position, t) + Vector3::up() * 1.2f)) ++exposed;
        const float run = Vector3::Distance(here, s.position);
        // A long run in the threat's view is worse than no cover; moving up or back, any of it is.
        if ((exposed == 2 && run > 5.0f) || (exposed == 1 && run > 10.0f) || ((advance || retreat) && exposed > 0)) continue;
        float score = (low ? 0.0f : 0.8f) - 1.5f * static_cast<float>(exposed) * std::min(1.0f, run / 4.0f) - 0.12f * run;
        if (advance) score += 0.1f * (dist - toTarget);
        if (score > bestScore) {
            bestScore = score;
            best = i;
            bestLow = low;
            bestPeek = peek;
        }
    }
    if (best < 0) return false;
    coverLow_ = bestLow;
    peekSpot_ = bestPeek;
    Claim(spots[best].position);
    mode = Mode::Cover;
    coverSince_ = now;
    peekUntil_ = 0;
    hideUntil_ = now + 0.5f;
    arrivedInCover_ = false;
    SetCrouched(false);
    WalkTo(spots[best].position, 1.25f);
    if (Vector3::Distance(here, spots[best].position) > 3.0f)
        Moving(now, std::min(4.0f, Vector3::Distance(here, spots[best].position) / 4.0f));
    Say(advance ? "moves up to cover" : retreat ? "falls back" : "takes cover");
    return true;
}

// The share of the walk from here to `goal`, along the mesh, that the target could watch.
float NpcBrain::RouteExposure(Vector3 goal) {
    NavMesh* nav = world().TryGetSystem<NavMesh>();
    if (!nav || !nav->CalculatePath(transform().position(), goal, route_) || route_.empty()) return 1.0f;
    const Vector3 tEye = lastKnownPosition + Vector3::up() * 1.4f;
    int looked = 0, seen = 0;
    Vector3 from = transform().position();
    for (const Vector3& corner : route_) {
        const float leg = Vector3::Distance(from, corner);
        for (float d = 2.0f; d < leg && looked < 12; d += 3.0f) {
            ++looked;
            if (!BlockedFrom(tEye, Vector3::Lerp(from, corner, d / leg) + Vector3::up() * 1.2f)) ++seen;
        }
        from = corner;
    }
    return looked ? static_cast<float>(seen) / static_cast<float>(looked) : 0.0f;
}

bool NpcBrain::TryFlank(float now, float dist) {
    SquadBoard& board = Board();
    if (!NavAgent || !NavAgent->isActiveAndEnabled() || !target) return false;
    if (board.flanker || now < board.nextFlank || dist < 12.0f) return false;
    // Someone must hold the target down meanwhile: a mate in the fight nearby.
    NpcBrain* mates[4];
    const int n = Senses().Nearest(side(), transform().position(), 40.0f, mates, 4, this);
    const NpcBrain* pinner = nullptr;
    for (int i = 0; i < n && !pinner; ++i)
        if (mates[i]->target == target && now - mates[i]->lastSeenTime < 3.0f) pinner = mates[i];
    if (!pinner) return false;
    board.nextFlank = now + 3.0f;  // one asks at a time
    if (random().value() > 0.15f + 0.6f * skill) return false;
    const Vector3 t = lastKnownPosition;
    Vector3 fromPin = Flat(pinner->transform().position() - t).normalized();
    Vector3 across{fromPin.z, 0, -fromPin.x};
    if (Vector3::Dot(across, Flat(transform().position() - t)) < 0) across = across * -1.0f;
    // Round the side and in close: the flanker means to finish it, not to trade shots at range.
    // Of either side, near or wide, the way the target sees least of; none if it sees most of all.
    float least = 0.5f;
    bool found = false;
    for (float side : {1.0f, -1.0f})
        for (float reach : {kFlankReach, kFlankReach + 4.0f}) {
            Vector3 onMesh;
            if (!NavMesh::SamplePosition(world(), t + across * (side * reach) + fromPin * 2.0f, 3.0f, onMesh)) continue;
            const float exposure = RouteExposure(onMesh);
            if (exposure < least) {
                least = exposure;
                flankPoint_ = onMesh;
                found = true;
            }
        }
    if (!found) return false;
    board.flanker = this;
    board.flankUntil = now + 15.0f;
    mode = Mode::Flank;
    Unclaim();
    WalkTo(flankPoint_);
    Say("flanks");
    return true;
}

void NpcBrain::Moving(float now, float seconds) {
    SquadBoard& board = Board();
    board.mover = this;
    board.movingUntil = std::max(board.movingUntil, now + seconds);
}

bool NpcBrain::MateMoving(float now) const {
    const SquadBoard& board = Board();
    if (board.flanker && board.flanker.get() != this && board.flanker->alive()) return true;
    return now < board.movingUntil && board.mover && board.mover.get() != this && board.mover->alive();
}

bool NpcBrain::GrenadeWorthWaiting(float now) const {
    if (!GrenadeComponent || !GrenadeComponent->isActiveAndEnabled() || !targetIsPlayer()) return false;
    auto* thrower = dynamic_cast<SoldierThrower*>(GrenadeComponent.get());
    if (!thrower || !thrower->grenadeReady() || now < Board().nextGrenade) return false;
    const float unseen = now - lastSeenTime;
    const float dist = Vector3::Distance(transform().position(), lastKnownPosition);
    return unseen < kGrenadeAfter && dist >= 8.0f && dist <= 24.0f && grenadeCount_ < kGrenadesCarried;
}

bool NpcBrain::TryGrenade(float now) {
    if (!GrenadeComponent || !GrenadeComponent->isActiveAndEnabled() || !targetIsPlayer()) return false;
    auto* thrower = dynamic_cast<SoldierThrower*>(GrenadeComponent.get());
    if (!thrower || !thrower->grenadeReady() || grenadeCount_ >= kGrenadesCarried) return false;
    SquadBoard& board = Board();
    const float unseen = now - lastSeenTime;
    // A player who stays out of sight behind something solid, close enough to reach.
    if (unseen < kGrenadeAfter || unseen > 12.0f || now < board.nextGrenade) return false;
    const float dist = Vector3::Distance(transform().position(), lastKnownPosition);
    if (dist < 8.0f || dist > 24.0f) return false;
    if (!BlockedFrom(eyePosition(), lastKnownPosition + Vector3::up() * 1.0f)) return false;
    ++grenadeCount_;
    board.nextGrenade = now + 14.0f;
    // Just past where he was, so that it drops behind what he hides behind.
    throwPoint_ = lastKnownPosition + Flat(lastKnownPosition - transform().position()).normalized() * 1.2f;
    throwAt_ = now + 0.6f;
    if (AnimatorComponent) AnimatorComponent->SetTrigger("Throw");
    Stand();
    return true;
}

void NpcBrain::Hunt(float now) {
    const bool agentOn = NavAgent && NavAgent->isActiveAndEnabled();
    Unclaim();
    SetCrouched(false);
    if (target && now - lastSeenTime > forgetTime) {
        DropTarget();
        hunting_ = false;
    }
    if (target) {
        // A newer lead (a report, a shot heard) moves the hunt there, and its search starts anew.
        if (Vector3::Distance(Flat(huntPoint_), Flat(lastKnownPosition)) > 1.0f || !hunting_) {
            huntPoint_ = lastKnownPosition;
            if (mode == Mode::Search) mode = Mode::Hunt;
        }
        hunting_ = true;
        patrolling_ = false;
    }
    if (!hunting_ && now >= nextRumour_) {
        nextRumour_ = now + 8.0f;
        // What another squad of the side saw, passed on over the radio.
        const SquadBoard& sideBoard = Senses().Squad(-1 - side());
        NpcBrain* near[1];
        if (sideBoard.target && now - sideBoard.seenTime < forgetTime) {
            huntPoint_ = sideBoard.targetPosition;
            hunting_ = true;
            patrolling_ = false;
        } else if (Senses().Nearest(IsFriend() ? side::kEnemy : side::kPlayer, transform().position(), 500.0f, near, 1, this)) {
            // The other side's soldiers in team play: head for the nearest of them.
            huntPoint_ = near[0]->transform().position();
            hunting_ = true;
            patrolling_ = false;
        } else if (Vector3 leg; SweepLeg(leg)) {
            huntPoint_ = leg;
            hunting_ = true;
            patrolling_ = true;
        }
    }
    if (!hunting_ || !agentOn) {
        mode = Mode::Idle;
        Stand();
        if (AnimatorComponent) AnimatorComponent->SetFloat("Speed", 0.0f);
        return;
    }
    const float left = Vector3::Distance(Flat(transform().position()), Flat(huntPoint_));
    // A point inside a building or a guess off the mesh is reached where the path ends: the walk
    // is over when the agent stands at its path's end, or has made no headway for a while.
    const Vector3 at = transform().position();
    if (Vector3::Distance(Flat(at), Flat(progressAt_)) > 1.5f || mode == Mode::Search) {
        progressAt_ = at;
        progressSince_ = now;
    }
    const bool walkedOut = (NavAgent->hasPath() || NavAgent->remainingDistance() > 0.0f) && !NavAgent->pathPending() &&
                           NavAgent->remainingDistance() < 0.6f &&
                           Vector3::Distance(NavAgent->destination(), huntPoint_) < 1.0f;
    if (mode != Mode::Search && (left < 2.5f || walkedOut || now - progressSince_ > 6.0f)) {
        // The last known place is empty: look round it, ever wider.
        mode = Mode::Search;
        searchFrom_ = now;
        searchUntil_ = now + (patrolling_ ? 1.5f : 20.0f);
        nextSearchPoint_ = now;
    }
    if (mode == Mode::Search) {
        if (now > searchUntil_) {
            hunting_ = false;
            patrolling_ = false;
            mode = Mode::Idle;
            if (target && !targetVisible) DropTarget();
            nextRumour_ = now;
            return;
        }
        if (now >= nextSearchPoint_ || (NavAgent->remainingDistance() < 0.8f && !NavAgent->pathPending())) {
            nextSearchPoint_ = now + 4.0f;
            // Where he could have gone: behind the cover near the place, then the ground beyond,
            // farther the longer he stays hidden.
            const float reach = std::min(20.0f, 4.0f + 0.5f * (now - searchFrom_));
            CoverSpot spots[8];
            const int n = Senses().CoverNear(huntPoint_, reach, spots, 8);
            Vector3 around;
            if (n > 0 && random().value() < 0.6f) {
                around = spots[random().Range(0, n)].position;
            } else {
                const Vector2 c = random().insideUnitCircle() * reach;
                around = huntPoint_ + Vector3{c.x, 0, c.y};
            }
            Vector3 onMesh;
            if (NavMesh::SamplePosition(world(), around, 3.0f, onMesh)) WalkTo(onMesh, 0.8f);
        }
    } else {
        mode = Mode::Hunt;
        if (Vector3::Distance(NavAgent->destination(), huntPoint_) > 1.0f || !NavAgent->hasPath()) {
            WalkTo(huntPoint_, patrolling_ ? 0.9f : 1.0f);
        } else {
            Pace(patrolling_ ? 0.9f : 1.0f);
            NavAgent->isStopped = false;
        }
    }
    if (AnimatorComponent) AnimatorComponent->SetFloat("Speed", NavAgent->speed);
}

// A grenade of the player's within its blast of here, seen (or heard landing close by): after a
// moment's reaction, a sprint to cover the blast cannot reach round, or else straight away from it.
void NpcBrain::SpotGrenade(float now) {
    if (now < nextGrenadeLook_ || now < dodgeUntil_ || !NavAgent || !NavAgent->isActiveAndEnabled()) return;
    nextGrenadeLook_ = now + 0.1f;
    NpcSenses& senses = Senses();
    const Vector3 here = transform().position();
    Vector3 seen, g;
    float goesOff = 0;
    if (!senses.GrenadeNear(here, kGrenadeScare, seen, g, goesOff)) return;
    // Seen in the air or on the ground; one that clatters down close by is heard.
    const float d = Vector3::Distance(Flat(here), Flat(seen));
    if (d > 4.0f && (!InView(seen) || BlockedFrom(eyePosition(), seen))) return;
    const Vector3 blast = g + Vector3::up() * 0.3f;
    if (BlockedFrom(blast, here + Vector3::up() * 1.0f)) return;  // the crate takes it
    // Out of the blast, and where possible out of the thrower's sight too: a man running in the
    // open from a grenade is the easiest shot of all.
    const Vector3 tEye = lastKnownPosition + Vector3::up() * 1.4f;
    const bool threat = target && targetIsPlayer();
    Vector3 away = Flat(here - g);
    away = away.magnitude() > 0.1f ? away.normalized() : Flat(transform().forward()) * -1.0f;
    bool found = false;
    CoverSpot spots[8];
    const int n = senses.CoverNear(here, 9.0f, spots, 8);
    float bestRun = 1e9f;
    for (int i = 0; i < n; ++i) {
        float run = Vector3::Distance(here, spots[i].position);
        if (threat && !BlockedFrom(tEye, spots[i].position + Vector3::up() * 1.0f)) run += 4.0f;
        if (run >= bestRun || Vector3::Distance(spots[i].position, g) < 3.0f) continue;
        if (Vector3::Dot(Flat(spots[i].position - here), away) < -1.0f) continue;  // not past the grenade
        if (!BlockedFrom(blast, spots[i].position + Vector3::up() * 0.9f)) continue;
        bestRun = run;
        dodgePoint_ = spots[i].position;
        found = true;
    }
    const float base = std::atan2(away.x, away.z);
    for (float turn : {0.0f, 35.0f, -35.0f, 70.0f, -70.0f}) {
        if (found) break;
        const float a = base + turn * Mathf::Deg2Rad;
        const Vector3 point = g + Vector3{std::sin(a), 0, std::cos(a)} * (kGrenadeScare + 2.0f);
        found = NavMesh::SamplePosition(world(), point, 2.0f, dodgePoint_);
    }
    if (!found) return;
    dodgeFrom_ = now + 0.15f + 0.3f * (1.0f - Mathf::Clamp01(skill));
    dodgeUntil_ = std::min(goesOff + 0.1f, now + 3.0f);
    Unclaim();
    if (mode == Mode::Cover) mode = Mode::Fight;
    Moving(now, dodgeUntil_ - now);
    Say("dodges a grenade");
}

// A leg of the sweep: 15-25 m onward from where the soldier came in, bent towards the field's
// middle the farther out it stands, ending at cover where there is some. Turning back at the far
// edge, the walk crosses the field again rather than circling its entry.
bool NpcBrain::SweepLeg(Vector3& out) {
    NpcSenses& senses = Senses();
    const Vector3 here = transform().position();
    const Vector3 centre = senses.fieldCentre();
    const float radius = std::max(10.0f, senses.fieldRadius());
    Vector3 onward = Flat(here - cameFrom_);
    onward = onward.magnitude() > 4.0f ? onward.normalized() : Vector3{};
    const Vector3 inward = Flat(centre - here) / radius;
    Vector3 heading = onward + inward;
    if (heading.magnitude() < 0.3f || Vector3::Dot(heading, onward) < -0.2f) {
        // Out at the far side: back the way it came, through the middle.
        cameFrom_ = here;
        heading = inward;
    }
    if (heading.magnitude() < 0.05f) heading = Flat(transform().forward());
    heading = heading.normalized();
    const float base = std::atan2(heading.x, heading.z);
    for (int attempt = 0; attempt < 6; ++attempt) {
        const float spread = (30.0f + 15.0f * static_cast<float>(attempt)) * Mathf::Deg2Rad;
        const float a = base + random().Range(-spread, spread);
        const Vector3 point = here + Vector3{std::sin(a), 0, std::cos(a)} * random().Range(15.0f, 25.0f);
        CoverSpot spots[4];
        const int n = senses.CoverNear(point, 8.0f, spots, 4);
        for (int i = 0; i < n; ++i)
            if (!senses.CoverTaken(spots[i].position, this)) {
                out = spots[i].position;
                return true;
            }
        if (NavMesh::SamplePosition(world(), point, 4.0f, out)) return true;
    }
    return false;
}

void NpcBrain::FireBursts(float now) {
    auto* gun = dynamic_cast<SoldierWeapon*>(NPCAttackComponent.get());
    if (!gun || !NPCAttackComponent->isActiveAndEnabled()) return;
    const bool running = gun->burstRunning();
    if (burstWasRunning_ && !running) {
        // A burst is over: a breath before the next, shorter for a steady hand.
        nextBurst_ = now + random().Range(0.35f, 0.9f) * (1.4f - 0.6f * skill);
    }
    burstWasRunning_ = running;
    if (AnimatorComponent) AnimatorComponent->SetBool("Fire", true);
    if (running) return;  // the gun runs its burst to the end by itself
    if (now < reactAt_ || now < nextBurst_) return;
    // Only a gun that points at the target fires, and never through a mate.
    if (Vector3::Angle(Flat(transform().forward()), Flat(lastKnownPosition - transform().position())) > 20.0f) return;
    if (MateInLine(TargetAIComponent ? lastVisibleTargetPosition : lastVisibleTargetPosition + Vector3::up() * targetEyeHeight))
        return;
    gun->FireWeapon();
    burstWasRunning_ = gun->burstRunning();
}

// --- the body ------------------------------------------------------------------------------------------

void NpcBrain::Face(Vector3 point, float dt) {
    Vector3 d = Flat(point - transform().position());
    if (d.sqrMagnitude() < 1e-6f) return;
    if (NavAgent) NavAgent->updateRotation = false;
    const Vector3 fwd = Flat(transform().forward());
    const float have = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg, want = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    const float delta = Mathf::Clamp(Mathf::DeltaAngle(have, want), -turnRate * dt, turnRate * dt);
    transform().SetRotation(Quaternion::Euler(0, have + delta, 0));
}

void NpcBrain::WalkTo(Vector3 point, float speedFactor) {
    if (!NavAgent || !NavAgent->isActiveAndEnabled()) return;
    Pace(speedFactor);
    NavAgent->updateRotation = !target || !targetVisible;
    NavAgent->isStopped = false;
    if (Vector3::Distance(NavAgent->destination(), point) > 0.3f || !NavAgent->hasPath()) NavAgent->SetDestination(point);
    if (AnimatorComponent) AnimatorComponent->SetFloat("Speed", NavAgent->speed * speedFactor);
}

void NpcBrain::Pace(float speedFactor) {
    // Side-steps and a careful search go slower than a run.
    if (runSpeed_ < 0.0f) runSpeed_ = NavAgent->speed;
    NavAgent->speed = runSpeed_ * speedFactor;
}

void NpcBrain::Stand() {
    if (NavAgent && NavAgent->isActiveAndEnabled()) NavAgent->isStopped = true;
    if (AnimatorComponent) AnimatorComponent->SetFloat("Speed", 0.0f);
}

void NpcBrain::SetCrouched(bool down) {
    if (down == crouched) return;
    crouched = down;
    const float dy = down ? -crouchDrop : crouchDrop;
    // Body parts, eyes and the muzzle go down together.
    for (GameObject* child : gameObject().children()) {
        Vector3 p = child->transform().localPosition();
        p.y += dy;
        child->transform().SetLocalPosition(p);
    }
    eyeHeight += dy;
    if (AnimatorComponent) AnimatorComponent->SetBool("Crouch", down);
    Physics::SyncTransforms(world());
}

void NpcBrain::Claim(Vector3 spot) {
    claimed_ = true;
    claimedSpot_ = spot;
}

void SquadForming::Assign(GameObject& soldier) {
    NpcBrain* brain = soldier.GetComponent<NpcBrain>();
    if (!brain) return;
    World& w = brain->world();
    const float now = static_cast<float>(w.time().time);
    if (id_ < 0 || members_ >= size || now - lastAt_ > together) {
        id_ = NpcSenses::Of(w).NewSquad();
        members_ = 0;
    }
    ++members_;
    lastAt_ = now;
    brain->squadId = id_;
}

}  // namespace ft
