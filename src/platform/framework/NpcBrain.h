// NpcBrain: a soldier's mind. Several times a second it looks for the nearest hostile target
// (the player, or a soldier of the other side), keeps the last place it saw that target through
// an eye-to-eye ray, walks there on its navigation agent until it is in range, and while it sees
// the target in range it keeps firing its gun (the game's SoldierWeapon).
//
// Sides: a soldier whose NpcHealth is a Friend fights with the player against the others.
// Eye heights are measured from the feet (the object's position).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Layers.h"

namespace ft {

class Animator;
class NavMeshAgent;
class NpcHealth;
class PlayerBody;
class PlayerMover;

class NpcBrain : public Component {
    FT_COMPONENT(NpcBrain)
public:
    // --- what it fights --------------------------------------------------------------------------
    Ref<GameObject> target;                 // current target's transform (the player or a soldier)
    Ref<NpcBrain> TargetAIComponent;        // the target's brain when the target is a soldier
    Ref<GameObject> playerTransform;        // the player's transform
    Ref<GameObject> playerObj;              // the player object (carries the PlayerBody)
    Ref<PlayerBody> PlayerBodyComponent;
    Ref<PlayerMover> PlayerMoverComponent;  // its lean object also counts as the player
    Ref<Component> PlayerWeaponsComponent;  // the player's weapon rig, a WeaponRigHooks
    Vector3 lastVisibleTargetPosition;      // feet of the target when last seen
    bool targetVisible = false;
    float lastSeenTime = -1000.0f;

    // --- senses -----------------------------------------------------------------------------------
    float eyeHeight = 1.6f;        // own eyes above the feet
    float targetEyeHeight = 1.4f;  // aim lift above the target's feet when it stands
    float sightRange = 60.0f;      // targets farther than this are not noticed
    float attackRange = 30.0f;     // fires at a visible target within this distance
    float searchInterval = 0.25f;  // seconds between target searches
    float forgetTime = 8.0f;       // an unseen target is chased this long, then dropped
    // Layers the sight and shot rays stop on: props, player, soldiers, walls; never "Ignore Raycast".
    int searchMask = layers::kDefaultRayMask;

    // --- body ---------------------------------------------------------------------------------------
    Ref<NpcHealth> CharacterDamageComponent;
    Ref<Component> NPCAttackComponent;  // this soldier's gun, a SoldierWeapon
    Ref<NavMeshAgent> NavAgent;
    Ref<Animator> AnimatorComponent;
    bool attackFinished = false;   // set by the reload walk; cleared when the brain attacks again
    bool travelling = false;       // walking to a point of its own choosing (reload walk)
    Vector3 travelPoint;

    // --- operations -----------------------------------------------------------------------------------
    // Walk to a point, whatever the target; the next attack takes over again.
    void TravelToPoint(Vector3 point);
    // Search now for the nearest hostile; true when one is chosen.
    bool FindTarget();
    // Whether `who` (a soldier or the player object) can be seen from the eyes.
    bool CanSee(const GameObject& who, float whoEyeHeight) const;
    bool IsFriend() const;         // fights on the player's side
    bool targetIsPlayer() const;   // the target is the player (or its lean object)
    Vector3 eyePosition() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Think();
    void FindPlayer();
    void SetTarget(GameObject& who, NpcBrain* brain);
    void DropTarget();
    bool TargetStillValid() const;
    bool PlayerAlive() const;
    float PlayerEyeHeight() const;
    Vector3 AimPointOf(const GameObject& who, const NpcBrain* brain) const;
    float nextSearch_ = 0.0f;
};

}  // namespace ft
