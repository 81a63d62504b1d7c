// NpcBrain: a soldier's mind.
//
// Senses: it sees what is in front of it (a wide cone, a line of sight from its eyes), notices
// anyone who comes very close, hears gunfire and blasts (NpcSenses), feels a hit and turns to
// whoever fired it, and remembers where it last saw its target. A newly seen target is fired at
// only after a reaction time that shrinks with skill.
//
// Moves: on its navigation agent. Under fire in the open it runs to cover (spots beside the
// scene's solids, found by NpcSenses) and fights from there, ducking between bursts and peeking
// to fire; in the open it strafes while it fires. A target that slipped away is hunted: first
// the place it was last seen, then the ground around it, until it is forgotten.
//
// Fires: in bursts (its gun's own burst length) with pauses between them. Where it aims drifts
// off the target by an error that grows with distance and the target's speed, and settles while
// it keeps aiming at a still target. A crouching player is aimed at the body.
//
// Squads: mates share sightings on the squad's board; while one pins the target down another is
// sent round the side; a soldier with a grenade lobs it at a player who stays behind cover.
//
// Sides: a soldier whose NpcHealth is a Friend fights with the player against the others.
// Eye heights are measured from the feet (the object's position).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeptRoom.h"
#include "platform/framework/Layers.h"

namespace ft {

class Animator;
class NavMeshAgent;
class NpcHealth;
class NpcSenses;
class PlayerBody;
class PlayerMover;
struct CoverSpot;
struct SquadBoard;

class NpcBrain : public Component {
    FT_COMPONENT(NpcBrain)
public:
    // --- what it fights --------------------------------------------------------------------------
    Ref<GameObject> target;  // current target's transform (the player or a soldier)
    Ref<NpcBrain> TargetAIComponent;  // the target's brain when the target is a soldier
    Ref<GameObject> playerTransform;  // the player's transform
    Ref<GameObject> playerObj;  // the player object (carries the PlayerBody)
    Ref<PlayerBody> PlayerBodyComponent;
    Ref<PlayerMover> PlayerMoverComponent;  // its lean object also counts as the player
    Ref<Component> PlayerWeaponsComponent;  // the player's weapon rig, a WeaponRigHooks
    Vector3 lastVisibleTargetPosition;  // where the gun aims: the target as last seen, off by the aim error
    bool targetVisible = false;
    float lastSeenTime = -1000.0f;
    Vector3 lastKnownPosition;  // the target's feet when last seen (or heard of)

    // --- senses -----------------------------------------------------------------------------------
    float eyeHeight = 1.6f;  // own eyes above the feet
    float targetEyeHeight = 1.4f;  // aim lift above the target's feet when it stands
    float sightRange = 60.0f;  // targets farther than this are not noticed
    float fieldOfView = 120.0f;  // degrees across the cone it sees
    float nearSense = 3.0f;  // this close it notices anyone, whichever way it faces
    float attackRange = 30.0f;  // fires at a visible target within this distance
    float searchInterval = 0.25f;  // seconds between looks round for a new target
    float forgetTime = 25.0f;  // an unseen target is hunted this long, then dropped
    // Layers the sight and shot rays stop on: props, player, soldiers, walls; never "Ignore Raycast".
    int searchMask = layers::kDefaultRayMask;

    // --- character ----------------------------------------------------------------------------------
    float skill = 0.5f;  // 0 a raw recruit .. 1 a veteran: reaction, aim, the will to flank
    int squadId = -1;  // mates share a board; -1: the whole side is one squad
    float turnRate = 360.0f;  // degrees per second while it faces a target
    float crouchDrop = 0.7f;  // how much lower body and eyes go in a crouch

    // --- body ---------------------------------------------------------------------------------------
    Ref<NpcHealth> CharacterDamageComponent;
    Ref<Component> NPCAttackComponent;  // this soldier's gun, a SoldierWeapon
    Ref<Component> GrenadeComponent;  // its grenade, a SoldierThrower (may be absent)
    Ref<NavMeshAgent> NavAgent;
    Ref<Animator> AnimatorComponent;
    bool attackFinished = false;  // set by the reload walk; cleared when the brain attacks again
    bool travelling = false;  // walking to a point it was sent to (reload walk)
    Vector3 travelPoint;

    // --- what it is doing (tests, transcript) -------------------------------------------------------
    enum class Mode { Idle, Hunt, Search, Fight, Cover, Flank };
    Mode mode = Mode::Idle;
    bool crouched = false;
    // Told what the soldier does that a player would notice: "takes cover", "flanks",
    // "throws a grenade". Subscribe on a live copy: a template's handlers are copied as they are.
    std::vector<std::function<void(NpcBrain&, const std::string&)>> onAction;

    // --- operations -----------------------------------------------------------------------------------
    // Walk to a point, whatever the target; the brain's own tactics take over again afterwards.
    void TravelToPoint(Vector3 point);
    // Look round now for the nearest hostile in view; true when it has a target.
    bool FindTarget();
    // Whether `who` (a soldier or the player object) can be seen from the eyes (line of sight only).
    bool CanSee(const GameObject& who, float whoEyeHeight) const;
    // Whether a point is inside the cone in front of it (or within nearSense).
    bool InView(Vector3 point) const;
    bool IsFriend() const;  // fights on the player's side
    bool targetIsPlayer() const;  // the target is the player (or its lean object)
    Vector3 eyePosition() const;
    bool alive() const;
    int side() const;  // side::kEnemy or side::kPlayer
    bool claimsSpot() const { return claimed_; }
    Vector3 claimedSpot() const { return claimedSpot_; }
    // Whether one of its own side (the player, for a friendly soldier) stands in the line of
    // fire from its eyes to `aimAt`: then it holds its fire.
    bool MateInLine(Vector3 aimAt);
    float reactionTime() const;  // seconds before a newly seen target is fired at
    float aimError(float distance, float targetSpeed) const;  // radius of the aim's drift, metres

    void Awake() override;
    void OnEnable() override;
    void OnCopiesReady(int count) override;
    void OnDisable() override;
    void Update() override;

private:
    void FindPlayer();
    void SetTarget(GameObject& who, NpcBrain* brain);
    void DropTarget();
    bool TargetStillValid() const;
    bool PlayerAlive() const;
    float PlayerEyeHeight() const;
    float EyeOf(const GameObject& who, const NpcBrain* brain) const;
    Vector3 AimPointOf(const GameObject& who, const NpcBrain* brain) const;

    void FeelHits(float now);
    void Listen(float now);
    void ShareWithSquad(float now);
    void Look(float now);  // the current target: seen or not, where, how fast
    void Decide(float now);
    void Fight(float now, float dist);
    void Hunt(float now);
    // Cover from the target's known place, weighed by how well it hides and how exposed the run
    // there is. advance: a spot nearer the target; retreat: one farther off.
    bool SeekCover(float now, bool advance, bool retreat);
    float RouteExposure(Vector3 goal);  // share of the mesh path there in the target's view
    void MateDown(NpcSenses& senses);  // this soldier fell: his squad's board hears of it
    void HearMateDown(float now);
    bool TryFlank(float now, float dist);
    void Moving(float now, float seconds);  // tells the squad it runs in the open meanwhile
    bool MateMoving(float now) const;  // a mate runs in the open: covering fire is wanted
    bool SweepLeg(Vector3& out);
    void SpotGrenade(float now);  // a grenade of the player's coming down near: where to run  // the next place of a sweep with
                                  // nothing to go on
    bool TryGrenade(float now);
    bool GrenadeWorthWaiting(float now) const;
    void FireBursts(float now);
    void Face(Vector3 point, float dt);
    void WalkTo(Vector3 point, float speedFactor = 1.0f);
    void Pace(float speedFactor);  // the agent's speed as a share of its run
    void Stand();
    void SetCrouched(bool down);
    void Claim(Vector3 spot);
    void Unclaim() { claimed_ = false; }
    void Say(const std::string& what);
    SquadBoard& Board() const;
    NpcSenses& Senses() const;
    bool BlockedFrom(Vector3 from, Vector3 to) const;  // a solid stands between the two points
    // CanSee, answered from this think's own sight lines when it drew that one already: nothing
    // moves within a think, so Look need not draw again what the search just drew.
    bool CanSeeNow(const GameObject& who, float whoEyeHeight);

    // The world's senses, once asked for; a copy asks its own world again.
    struct SensesLink {
        NpcSenses* system = nullptr;
        SensesLink() = default;
        SensesLink(const SensesLink&) {}
        SensesLink& operator=(const SensesLink&) { return *this; }
    };
    mutable SensesLink senses_;

    // The sight lines of this think (cleared as it starts).
    struct SightLine {
        const GameObject* who;
        float eye;
        bool seen;
    };
    static constexpr int kSightLines = 8;
    SightLine sightLines_[kSightLines];
    int sightLineCount_ = 0;

    float nextSearch_ = 0.0f;
    float nextPlayerSearch_ = -1000.0f;
    float nextListen_ = 0.0f;
    float lastHitPoints_ = -1.0f;
    float underFireUntil_ = -1000.0f;
    float reactAt_ = 0.0f;  // no shot before this
    float nextBurst_ = 0.0f;  // the pause after a burst
    bool burstWasRunning_ = false;
    float trackedSince_ = 0.0f;  // aiming at this target, still, since
    Vector3 targetVelocity_;
    Vector3 lastTargetFeet_;
    float lastLookTime_ = -1.0f;
    bool haveFix_ = false;  // lastTargetFeet_ is from a sighting
    Vector3 huntPoint_;
    bool hunting_ = false;
    float searchUntil_ = -1000.0f;
    float searchFrom_ = 0.0f;  // the search round the hunt's place began then
    bool patrolling_ = false;  // sweeping the field with nothing to go on
    Vector3 cameFrom_;  // where the sweep started: it goes on away from here
    float nextSearchPoint_ = 0.0f;
    Vector3 progressAt_;  // a walk to the hunt's place last gained ground here, then
    float progressSince_ = 0.0f;
    float nextRumour_ = 0.0f;  // no new place to sweep or report to follow before this
    float lastHeard_ = -1000.0f;
    bool wantTurn_ = false;
    Vector3 turnTo_;
    // cover and movement
    bool claimed_ = false;
    Vector3 claimedSpot_;
    bool coverLow_ = true;
    Vector3 peekSpot_;
    float nextCoverLook_ = 0.0f;
    float coverSince_ = 0.0f;
    bool arrivedInCover_ = false;
    float peekUntil_ = 0.0f, hideUntil_ = 0.0f;
    float nextStrafe_ = 0.0f;
    float strafeSide_ = 1.0f;
    Vector3 flankPoint_;
    KeptRoom<Vector3> route_;  // kept: a path looked at for a flank
    float engagedAt_ = -1000.0f;  // a fight with a new target began then
    bool fellBack_ = false;  // fell back hurt already
    bool downReported_ = false;
    float lostSeen_ = 0.0f;  // the squad's last loss it reacted to
    float throwAt_ = -1.0f;  // the wind-up of a grenade ends then
    int grenadeCount_ = 0;  // thrown so far
    float nextGrenadeLook_ = 0.0f;
    float dodgeFrom_ = 0.0f, dodgeUntil_ = -1.0f;  // running from a grenade between these
    Vector3 dodgePoint_;
    Vector3 throwPoint_;
    float lastTick_ = -1.0f;
    float runSpeed_ = -1.0f;  // the agent's own speed, taken on the first walk
    std::string lastSaid_;
    float lastSaidAt_ = -1000.0f;
};

// How a spawner forms squads: soldiers that arrive close together, a few at most, are one squad.
class SquadForming {
public:
    SquadForming() = default;
    SquadForming(int members, float apart) : size(members), together(apart) {}
    int size = 3;  // members at most
    float together = 3.0f;  // seconds between two arrivals of one squad
    // Puts a freshly spawned soldier in a squad (a new one when the last is full or long gone).
    void Assign(GameObject& soldier);
    void StartNew() { id_ = -1; }  // the next arrival opens a squad of its own

private:
    int id_ = -1;
    int members_ = 0;
    float lastAt_ = -1000.0f;
};

}  // namespace ft
