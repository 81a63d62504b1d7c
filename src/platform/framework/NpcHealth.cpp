#include "platform/framework/NpcHealth.h"

#include "match/GameManager.h"
#include "match/SoloModeHandlerScript.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/World.h"
#include "platform/framework/FinalKillShot.h"
#include "platform/store/ProfileStore.h"
#include "progression/ProfileKeys.h"

namespace ft {

namespace {

SoloModeHandlerScript* ActiveSpawner(World& world) {
    auto* spawner = world.FindObjectOfType<SoloModeHandlerScript>();
    return spawner && spawner->isActiveAndEnabled() ? spawner : nullptr;
}

}  // namespace

void NpcHealth::Awake() {
    rigidParts_ = -1;  // a copy counts its own parts
}

void NpcHealth::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Ref<GameObject> attacker,
                            bool isPlayer, bool isExplosion, Ref<Rigidbody> hitBody, float bodyForce) {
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
    GameManager* gm = GameManager::instance.get();
    ProfileStore& p = profile();

    // 1. The last enemy of a level may go out with the final slow-motion shot.
    if (sloMoDeath) {
        const bool finalShot = gm && gm->AliveEnemies == 1 && isEnemy && p.GetInt(keys::SelectedPower) == 0 &&
                               p.GetInt(keys::MeelePower) == 0;
        if (finalShot && StartFinalShot()) {
            CountKill(false);  // the body stays until the bullet arrives
        } else {
            const bool wasRagdoll = ragdollActive;
            Die();
            if (!wasRagdoll) {
                CountKill(true);
                RemoveBody();
            }
        }
    }

    // 2. Death event; the soldier falls silent.
    dead = true;
    for (auto& handler : onDeath)
        if (handler) handler(*this);
    if (voiceAudio) voiceAudio->Stop();

    if (gm) {
        // 3. An enemy: streak, reward, points, lifetime total.
        if (isEnemy) {
            if (gm->FreeMode) {
                gm->AddKillStreak();
                gm->EnemyKilledReward();
                p.AddInt(keys::Coins, 200);
            }
            if (gm->isTDM && lastHitFromPlayer) {
                gm->AddKillStreak();
                gm->AddPlayerKill();
                gm->EnemyKilledReward();
            }
            if (gm->isTDM) {
                gm->AddPlayerPoints();
            } else if (gm->isLevelBased) {
                gm->UpdateObjective();
                if (isBoss)
                    gm->BossKilledReward();
                else
                    gm->EnemyKilledReward();
            }
            gm->AddKillToProfileStore();
        } else if (gm->isTDM) {
            // 4. An ally lost scores for the enemy team.
            gm->AddEnemyPoints();
        }
    }

    // 5. An ordinary death with a ragdoll body: counted and the body replaced.
    if (!sloMoDeath && RigidBodyParts() >= 2 && !ragdollActive) {
        CountKill(false);
        RemoveBody();
    }
}

void NpcHealth::CountKill(bool addKillCount) {
    GameManager* gm = GameManager::instance.get();
    SoloModeHandlerScript* spawner = ActiveSpawner(world());
    if (!spawner) return;
    if (gm) {
        ++gm->totalKilledEnemies;
        gm->SetEnemyCounter();
    }
    if (addKillCount) profile().AddInt(keys::KillCount, 1);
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
    if (GameManager* gm = GameManager::instance.get()) gm->EnablingWeaponPickUp(Ref<GameObject>(&gameObject()));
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
