/*
 * Carries a hit on one body part to the soldier's shared NpcHealth and judges a kill by comparing
 * that health before and after. ApplyDamage branches on who fired, and a killing player shot to a
 * head can go on to ScoreHeadShot. SoundPlaying and headShotState hold back repeats of the ally
 * warning and of the headshot score. OnCollisionEnter works apart from this path and ends contact
 * between living and dead bodies.
 */
#include "combat/soldiers/LocationDamage.h"

#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PointSound.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void LocationDamage::OnEnable() {
    myTransform = &gameObject();
    thisRigidBody = GetComponent<Rigidbody>();
    headShotState = false;
}

void LocationDamage::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Ref<GameObject> attacker, bool isPlayer,
                                 bool isExplosion) {
    if (!enabled()) return;  // switched off (a dormant soldier's): the round goes nowhere
    NpcHealth* health = AIComponent ? AIComponent->CharacterDamageComponent.get() : nullptr;
    if (!health) {
        LogError("<color=red>" + gameObject().name +
                 ": this body part has no reference to its soldier's brain (or the brain has no damage receiver); "
                 "set AIComponent on the body part in the scene</color>");
        return;
    }

    // Only the player's damage is scaled: with a damageMultiplier of 3, a hit of 20 stays 20 from
    // another soldier and becomes 60 from the player.
    if (!isPlayer) {
        health->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody, damageForce);
        return;
    }

    if (health->Friend) {
        // SoundPlaying stays true until the delayed PlayerSound call clears it, so a burst into an
        // ally gives one warning per 1.3 seconds. The ally loses no health either way.
        if (!SoundPlaying) {
            Log("HitFromPlayer");
            SoundPlaying = true;
            if (GameManager* gm = GameManager::instance.get(); gm && gm->FriendSound) gm->FriendSound->Play();
            Invoke("PlayerSound", friendlyFireWarningSeconds, [this] { PlayerSound(); });
        }
        return;
    }

    // Only the shot that kills scores: a corpse hit in the same frame is not a headshot.
    bool wasAlive = !health->dead && health->hitPoints > 0.0f;
    health->ApplyDamage(damageMultiplier * damage, attackDir, attackerPos, attacker, true, isExplosion, thisRigidBody,
                        damageForce);

    // wasAlive was read before the damage and hitPoints is read after it, so this holds only for
    // the hit that took health from above zero to zero or less.
    bool headshot = headShot && !headShotState && wasAlive && health->hitPoints <= 0.0f &&
                    Vector3::Distance(transform().position(), attackerPos) < headShotRange;
    if (!headshot || isExplosion) return;
    ScoreHeadShot();
}

void LocationDamage::ScoreHeadShot() {
    GameManager* gm = GameManager::instance.get();
    NpcHealth* health = AIComponent ? AIComponent->CharacterDamageComponent.get() : nullptr;
    int alive = gm ? gm->AliveEnemies : 0;

    // The last enemy of a mission is announced by the final-kill scene instead.
    bool lastOfMission = gm && gm->isLevelBased && !gm->isTDM && !gm->isSurvival && alive <= 0;
    if (!lastOfMission) PointSound::PlayClipAt(world(), headShot, transform().position(), 0.6f, 0.0f, 1.0f, 1.0f, 500.0f);

    // Written as 0 too, so the flag from an earlier headshot does not linger. Without a
    // GameManager alive is 0 and the flag becomes 1.
    profile().SetInt(keys::FinalHeadShot, alive <= 0 ? 1 : 0);

    if (sloMoKillChance >= random().value()) {
        PlayerBody* body = nullptr;
        if (auto* rig = AIComponent ? dynamic_cast<PlayerWeapons*>(AIComponent->PlayerWeaponsComponent.get()) : nullptr)
            body = rig->PlayerBodyComponent.get();
        if (!body && AIComponent) body = AIComponent->PlayerBodyComponent.get();
        if (body) body->StartBulletTime(sloMoTime);
    }

    if (gm && health && health->isEnemy) {
        if (gm->isTDM) {
            gm->AddHeadshots();
            gm->AddHeadshotsToProfileStore();
        } else if (gm->isLevelBased) {
            // In a mission, the kill that leaves no enemy alive skips this call but still reaches
            // the two profile updates below; in survival it is counted here as well.
            if ((!gm->isSurvival && alive > 0) || gm->isSurvival) gm->AddHeadshotsLevelBased();
            gm->AddHeadshotsToProfileStore();
            profile().AddInt(keys::HeadShotCount, 1);
        }
    }
    // Set whatever the mode, so this part scores no second headshot until OnEnable clears it.
    headShotState = true;
}

void LocationDamage::PlayerSound() { SoundPlaying = false; }

void LocationDamage::AnimFalse() {
    if (!AIComponent) return;
    auto* body = AIComponent->gameObject().GetComponent<Rigidbody>();
    if (!body) return;
    body->useGravity = true;
    Vector3 p = transform().position();
    float a = static_cast<float>(random().Range(-5, 5));
    float b = static_cast<float>(random().Range(-5, 5));
    body->AddForce({p.x + a, p.y + 100.0f, p.z + b}, ForceMode::Impulse);
}

void LocationDamage::OnCollisionEnter(Collision& collision) {
    // An enabled brain stands for a living soldier and a disabled one for a dead one, so the pair
    // is ignored only from the living side.
    if (!AIComponent || !AIComponent->enabled() || !collision.collider) return;
    // Living bodies stop bumping into the dead for good.
    auto* other = collision.collider->gameObject().GetComponent<LocationDamage>();
    if (!other || !other->AIComponent || other->AIComponent->enabled()) return;
    if (auto* mine = GetComponent<Collider>()) Physics::IgnoreCollision(*collision.collider, *mine);
}

// Parts that share a brain return the same object, so a caller can tell that two hits reached one
// soldier.
const Object* LocationDamage::victimObject() const {
    if (AIComponent) return AIComponent.get();
    return this;
}

}  // namespace ft
