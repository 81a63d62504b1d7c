/*
 * Holds the table of soldier kinds and assembles complete soldiers from its rows. A caller picks a
 * spec by name, if need be with its skill set for a level or difficulty, and passes it to one of
 * two builders; both end in FillSoldier, so a template and a live soldier get the same parts. The
 * skill lookups return copies and leave the shared table unchanged. Within a soldier the
 * components are joined by pointers, which dictates the order in which they are added.
 */
#include "content/SoldierKinds.h"

#include <algorithm>

#include "combat/explosives/EnemyGrenadeExplode.h"
#include "combat/soldiers/LocationDamage.h"
#include "combat/soldiers/NPCAttack.h"
#include "combat/soldiers/ThrowGrenade.h"
#include "content/SceneKit.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"

namespace ft::content {

namespace {
constexpr int kSoldierLayer = layers::kSoldier;

std::vector<SoldierSpec> MakeKinds() {
    std::vector<SoldierSpec> k(4);
    // The rifleman has to stay first, because SoldierKind falls back on the front entry. Fields
    // not set for a kind keep the struct's defaults, here 100 hit points and bursts of 3.
    k[0].name = "Rifleman";
    k[0].grenades = true;
    // By level, for survival's waves and free mode: green conscripts first, hardened ones later.
    // Story missions take the skill of their row of the level table instead.
    k[0].skillByLevel = {0.1f, 0.2f, 0.28f, 0.35f, 0.41f, 0.46f, 0.5f, 0.53f, 0.55f, 0.56f, 0.5f, 0.42f, 0.46f, 0.4f};
    k[1].name = "Swat";  // armoured, steadier aim
    k[1].hitPoints = 140;
    k[1].inaccuracy = 0.25f;
    k[1].burstShots = 4;
    k[1].grenades = true;
    // A single entry serves every level, since SoldierKindAtLevel clamps the index to the end of
    // the list.
    k[1].skillByLevel = {0.75f};
    k[1].tdmSkill[0] = 0.55f, k[1].tdmSkill[1] = 0.7f, k[1].tdmSkill[2] = 0.85f;
    k[2].name = "DeathSparrow";  // fast elite
    k[2].hitPoints = 160;
    k[2].walkSpeed = 3.8f;
    k[2].inaccuracy = 0.2f;
    k[2].fireRate = 0.1f;
    k[2].skillByLevel = {0.9f};
    k[2].tdmSkill[0] = 0.65f, k[2].tdmSkill[1] = 0.8f, k[2].tdmSkill[2] = 0.95f;
    k[3].name = "Commander";  // free mode's boss: slow, heavily armoured, long bursts, seasoned
    k[3].hitPoints = 600;
    k[3].walkSpeed = 2.6f;
    k[3].burstShots = 5;
    k[3].inaccuracy = 0.25f;
    k[3].grenades = true;
    k[3].isBoss = true;
    k[3].skillByLevel = {0.8f};
    // Gives a spec taken straight from the table a usable skill, that of the first level: 0.1 for
    // the rifleman, 0.75 for Swat. The empty check is needed because front() on an empty vector is
    // undefined.
    for (auto& kind : k) kind.skill = kind.skillByLevel.empty() ? kind.skill : kind.skillByLevel.front();
    return k;
}

// The part has no collider yet; the caller adds the shape. It keeps a pointer to `brain`, so the
// brain must already exist.
GameObject& BodyPart(World& w, GameObject& root, const std::string& name, Vector3 at, NpcBrain& brain, float multiplier,
                     AudioClipRef headShot) {
    GameObject& part = w.CreateObject(name, &root);
    part.transform().SetLocalPosition(at);
    part.tag = "Flesh";
    part.layer = kSoldierLayer;
    auto& loc = part.AddComponent<LocationDamage>();
    loc.AIComponent = &brain;
    loc.damageMultiplier = multiplier;
    loc.headShot = std::move(headShot);
    auto& body = part.AddComponent<Rigidbody>();  // a ragdoll part: kinematic while alive
    body.isKinematic = true;
    body.mass = 8.0f;
    return part;
}
// Declared early for the builders that call it; its definition sits in the second unnamed
// namespace, which is the same one within a source file.
GameObject& FillSoldier(World& w, GameObject& root, const SoldierSpec& spec, bool friendly);

// The grenade a soldier throws: a small ball that bounces, then goes off after its fuse.
GameObject& EnemyGrenade(World& w, const SoldierSpec& spec) {
    // Each call makes a new template, named for example "SwatGrenade", so soldiers built
    // separately from one kind do not share theirs.
    GameObject& g = w.CreateTemplate(spec.name + "Grenade");
    g.layer = layers::kIgnoreRaycast;  // no shot or sight ray stops on it
    auto& ball = g.AddComponent<SphereCollider>();
    ball.radius = 0.08f;
    auto& body = g.AddComponent<Rigidbody>();
    body.mass = 0.6f;
    auto& fuse = g.AddComponent<EnemyGrenadeExplode>();
    fuse.damage = spec.grenadeDamage;
    // A tenth of a full health within a few strides, whatever the level's armour: worth running from.
    fuse.armourShare = 0.12f;
    fuse.explosiveRadius = 7.0f;
    fuse.explodeSound = &Speaker(g, MakeClip("grenade_blast", 1.5f));
    return g;
}
}  // namespace

const std::vector<SoldierSpec>& SoldierKinds() {
    // Built on first use and never changed afterwards, so references handed out by SoldierKind
    // stay valid.
    static const std::vector<SoldierSpec> kinds = MakeKinds();
    return kinds;
}

const SoldierSpec& SoldierKind(const std::string& name) {
    // The match is exact, case included: "swat" finds nothing and yields the rifleman.
    for (const auto& k : SoldierKinds())
        if (k.name == name) return k;
    return SoldierKinds().front();
}

SoldierSpec SoldierKindAtLevel(const std::string& name, int levelIndex) {
    SoldierSpec s = SoldierKind(name);
    // The rifleman has 14 entries: level 3 gives 0.35, level 20 is clamped to index 13 and gives
    // 0.4, and -1 gives 0.1. An empty list must be skipped, as it would make the upper bound -1,
    // below the lower one.
    if (!s.skillByLevel.empty())
        s.skill = s.skillByLevel[static_cast<size_t>(std::clamp(levelIndex, 0, static_cast<int>(s.skillByLevel.size()) - 1))];
    return s;
}

SoldierSpec SoldierKindForTdm(const std::string& name, int difficulty) {
    SoldierSpec s = SoldierKind(name);
    // The range check guards a three-element array: for Swat, 1 gives 0.7 and 5 falls back to
    // entry 0, 0.55.
    s.skill = s.tdmSkill[difficulty >= 0 && difficulty <= 2 ? difficulty : 0];
    return s;
}

GameObject& BuildSoldierTemplate(World& w, const SoldierSpec& spec, bool friendly) {
    return FillSoldier(w, w.CreateTemplate(friendly ? "Friend" + spec.name : spec.name), spec, friendly);
}

GameObject& BuildSoldier(World& w, const SoldierSpec& spec, bool friendly, Vector3 at, float yaw) {
    GameObject& root = w.CreateObject(friendly ? "Friend" + spec.name : spec.name);
    // The root is placed before it is filled, so its components are added to a soldier already in
    // position; the parts have local offsets and follow the root.
    root.transform().SetPosition(at);
    root.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    return FillSoldier(w, root, spec, friendly);
}

namespace {
GameObject& FillSoldier(World& w, GameObject& root, const SoldierSpec& spec, bool friendly) {
    root.layer = kSoldierLayer;

    auto& health = root.AddComponent<NpcHealth>();
    health.hitPoints = health.maximumHitPoints = spec.hitPoints;
    // The side is stored three times, as Friend and its opposite isEnemy here and as Friend on the
    // attack below; all must agree.
    health.Friend = friendly;
    health.isEnemy = !friendly;
    health.isBoss = spec.isBoss;
    health.sloMoDeath = false;
    health.voiceAudio = &Speaker(root);

    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.speed = spec.walkSpeed;
    agent.stoppingDistance = 0.3f;  // the brain picks its own spots: cover, flanks, the hunt
    agent.angularSpeed = 300.0f;
    auto& anim = root.AddComponent<Animator>();

    // Added after health, agent and animator because it takes their addresses; the attack and the
    // grenade thrower are linked further down, once they exist.
    auto& brain = root.AddComponent<NpcBrain>();
    brain.sightRange = spec.sightRange;
    brain.attackRange = spec.attackRange;
    brain.skill = spec.skill;
    brain.CharacterDamageComponent = &health;
    brain.NavAgent = &agent;
    brain.AnimatorComponent = &anim;

    auto& attack = root.AddComponent<NPCAttack>();
    attack.burstShots = spec.burstShots;
    attack.randomShots = spec.randomShots;
    attack.fireRate = spec.fireRate;
    attack.inaccuracy = spec.inaccuracy;
    attack.bulletsPerClip = spec.bulletsPerClip;
    attack.ammoToReload = spec.bulletsPerClip;
    attack.canReload = true;
    attack.Friend = friendly;
    attack.firesnd = MakeClip("rifle_shot", 0.4f);
    attack.reloadsnd = MakeClip("rifle_reload", 1.5f);
    brain.NPCAttackComponent = &attack;

    auto headClip = MakeClip("headshot", 0.8f);
    GameObject& head = BodyPart(w, root, "Head", {0, 1.68f, 0}, brain, spec.headMultiplier, headClip);
    auto& skull = head.AddComponent<SphereCollider>();
    skull.radius = 0.16f;
    // Hits here count at face value, against the kind's headMultiplier on the head, and the empty
    // clip leaves the headshot sound to the head alone.
    GameObject& chest = BodyPart(w, root, "Body", {0, 0.95f, 0}, brain, 1.0f, {});
    auto& torso = chest.AddComponent<CapsuleCollider>();
    torso.radius = 0.3f;
    torso.height = 1.4f;
    health.headObject = &head;
    // The ragdoll's neck: the head falls with the body instead of rolling off on its own.
    auto& neck = head.AddComponent<CharacterJoint>();
    // Needs the chest to be built already; BodyPart is what gave it this Rigidbody.
    neck.connectedBody = chest.GetComponent<Rigidbody>();
    // The anchor lies one skull radius below the head's centre, at the bottom of the sphere: 1.68
    // - 0.16 = 1.52 above the root.
    neck.anchor = {0, -0.16f, 0};
    neck.swingLimit = 35.0f;
    neck.twistLimit = 25.0f;

    GameObject& muzzle = Marker(w, "Muzzle", {0.25f, 1.45f, 0.5f}, &root);
    attack.muzzleFlashTransform = &muzzle;

    // For a kind without grenades, such as DeathSparrow, no hand is made and the brain's
    // GrenadeComponent is left as it was.
    if (spec.grenades) {
        GameObject& hand = Marker(w, "Hand", {-0.25f, 1.5f, 0.5f}, &root);
        auto& thrower = hand.AddComponent<ThrowGrenade>();
        thrower.hand = &hand;
        thrower.grenadeTemplate = &EnemyGrenade(w, spec);
        brain.GrenadeComponent = &thrower;
    }
    return root;
}
}  // namespace

}  // namespace ft::content
