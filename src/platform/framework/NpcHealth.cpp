#include "platform/framework/NpcHealth.h"

#include "platform/engine/Rigidbody.h"
#include "platform/engine/World.h"
#include "platform/framework/FinalKillShot.h"
#include "platform/framework/GameHooks.h"
#include "platform/store/ProfileStore.h"

namespace ft {

void NpcHealth::Awake() {
    rigidParts_ = -1;  // a copy counts its own parts
}

void NpcHealth::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Ref<GameObject> attacker, bool isPlayer,
                            bool isExplosion, Ref<Rigidbody> hitBody, float bodyForce) {
    if (dead || hitPoints <= 0.0f) return;  // each death is reported once
    lastHitFromPlayer = isPlayer;
    lastHitExplosion = isExplosion;
    lastAttacker = attacker;
    lastAttackDir = attackDir;
    pendingBody_ = hitBody;
    pendingForce_ = attackDir.normalized() * bodyForce;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) ReportKill();
}

void NpcHealth::ApplyDamage(float damage) {
    ApplyDamage(damage, Vector3::zero(), transform().position(), {}, false, false, {}, 0.0f);
}

// The kill report. Its order is what the score, the coins and the level's enemy counter rely on.
void NpcHealth::ReportKill() {
    KillHooks* match = Hooks(world()).kills();

    // 1. The last enemy of a level may go out with the final slow-motion shot.
    if (sloMoDeath) {
        const bool finalShot = match && isEnemy && match->FinalKillAllowed();
        if (finalShot && StartFinalShot()) {
            CountKill();  // the body stays until the bullet arrives
        } else {
            const bool wasRagdoll = ragdollActive;
            Die();
            if (!wasRagdoll) {
                CountKill();
                RemoveBody();
            }
        }
    }

    // 2. Death event; the soldier falls silent.
    dead = true;
    for (auto& handler : onDeath)
        if (handler) handler(*this);
    if (voiceAudio) voiceAudio->Stop();

    // 3. The match counts it: an enemy's streak, reward, points and lifetime total, or an
    // ally lost scoring for the enemy team.
    if (match) match->SoldierKilled(isEnemy, lastHitFromPlayer, isBoss);

    // 4. An ordinary death with a ragdoll body: counted and the body replaced.
    if (!sloMoDeath && RigidBodyParts() >= 2 && !ragdollActive) {
        CountKill();
        RemoveBody();
    }
}

void NpcHealth::CountKill() {
    // Every enemy kill adds to the player's lifetime "KillCount", once, however the body falls.
    if (KillHooks* match = Hooks(world()).kills()) match->KillCounted(isEnemy);
}

bool NpcHealth::StartFinalShot() {
    GameObject* spawn = world().Find("BulletSpawn");
    FinalKillShot* shot = spawn ? spawn->GetComponent<FinalKillShot>() : nullptr;
    if (!shot) {
        // Without the final-shot rig the soldier simply dies, so the level can still end.
        Log("No final-shot controller on \"BulletSpawn\"; the last enemy dies at once");
        return false;
    }
    shot->Enemy = headObject ? headObject : Ref<GameObject>(&gameObject());
    shot->SetEnabled(true);
    return true;
}

void NpcHealth::Die() {
    dead = true;
    hitPoints = std::min(hitPoints, 0.0f);
    if (!ragdollActive) ActivateRagdoll();
}

int NpcHealth::RigidBodyParts() {
    if (rigidParts_ < 0) {
        std::vector<Rigidbody*> parts;
        for (GameObject* child : gameObject().children()) child->GetComponentsInChildren<Rigidbody>(parts, true);
        rigidParts_ = static_cast<int>(parts.size());
    }
    return rigidParts_;
}

void NpcHealth::ActivateRagdoll() {
    ragdollActive = true;
    std::vector<Rigidbody*> parts;
    for (GameObject* child : gameObject().children()) child->GetComponentsInChildren<Rigidbody>(parts, true);
    for (Rigidbody* part : parts) part->isKinematic = false;
    if (pendingBody_) pendingBody_->AddForce(pendingForce_, ForceMode::Impulse);
}

void NpcHealth::RemoveBody() {
    if (KillHooks* match = Hooks(world()).kills()) match->BodyRemoved(Ref<GameObject>(&gameObject()));
    ragdollActive = true;
    if (deadReplacement) {
        GameObject& body = world().Instantiate(*deadReplacement, transform().position(), transform().rotation());
        std::vector<Rigidbody*> parts;
        body.GetComponentsInChildren<Rigidbody>(parts, true);
        for (Rigidbody* part : parts) part->isKinematic = false;
        if (!parts.empty()) parts.front()->AddForce(pendingForce_, ForceMode::Impulse);
    }
    world().Destroy(&gameObject());
}

}  // namespace ft
