// NpcHealth: a soldier's (or an ally's) damage receiver. Hit points fall with every hit; the hit
// that brings them to 0 or below kills the character once, and the death is reported to the
// match controller in a fixed order (kill count, streak, points, coins, the level's enemy
// counter). Later hits on a dead character are ignored.
//
// The body: every Rigidbody under the character is a ragdoll part, kinematic while it lives.
// "Removing the body" drops the enemy's weapon pickup, spawns `deadReplacement` (a ragdoll
// template, if any) in the character's pose and destroys the character object.
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class Rigidbody;

class NpcHealth : public Component {
    FT_COMPONENT(NpcHealth)
public:
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    bool Friend = false;  // on the player's side: player shots do not hurt it
    bool isEnemy = true;  // counts for the player's score when it dies
    bool isBoss = false;  // pays the boss reward in missions
    bool sloMoDeath = false;  // may end the level with the final slow-motion shot
    bool ragdollActive = false;
    bool dead = false;

    Ref<GameObject> headObject;  // what the final shot flies to (the object itself if absent)
    Ref<GameObject> deadReplacement;  // ragdoll template spawned when the body is removed
    Ref<AudioSource> voiceAudio;  // the soldier's voice, silenced at death
    AudioClipRef dieSound;  // played once at death, if set

    // Who hurt it last, for the report ("killed by the player") and for the brain.
    bool lastHitFromPlayer = false;
    bool lastHitExplosion = false;
    Ref<GameObject> lastAttacker;
    Vector3 lastAttackDir;

    // Called once, at the death, before the score is reported. Subscribe from Awake/Start of a
    // live copy: a template's handlers are copied as they are.
    std::vector<std::function<void(NpcHealth&)>> onDeath;

    // A hit. `attackDir` is the direction the shot travelled, `attackerPos` where it came from,
    // `isPlayer` marks the player's shots (streaks, headshots), `hitBody` and `bodyForce` push
    // the ragdoll part that was hit once the character is dead.
    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Ref<GameObject> attacker, bool isPlayer,
                     bool isExplosion, Ref<Rigidbody> hitBody = {}, float bodyForce = 0.0f);
    // A plain hit: not from the player, no direction, no body.
    void ApplyDamage(float damage);

    // Kills the character now without a report (the final slow-motion shot calls this when the
    // bullet arrives). Switches to the ragdoll; idempotent.
    void Die();

    int RigidBodyParts();  // Rigidbody components under the character, counted once
    void ActivateRagdoll();  // the parts fall freely from now on
    void RemoveBody();  // weapon pickup, ragdoll replacement, destroy the character

    void Awake() override;

private:
    void ReportKill();
    void CountKill();  // the controller's kill count and "KillCount", when a level spawner runs the scene
    bool StartFinalShot();
    int rigidParts_ = -1;
    Ref<Rigidbody> pendingBody_;
    Vector3 pendingForce_;
};

}  // namespace ft
