// LocationDamage: one hit location of a soldier's body (head, chest, a limb). Whoever hits it
// calls ApplyDamage; the location scales the player's damage, passes it to the soldier's
// NpcHealth, decides whether a player's kill was a headshot, and turns the player's shots at an
// ally into a warning sound.
#pragma once
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class NpcBrain;
class Rigidbody;

class LocationDamage : public Component, public DamageReceiver {
    FT_COMPONENT(LocationDamage)
public:
    // As a damage receiver: HitLocation.
    ReceiverKind receiverKind() const override { return ReceiverKind::HitLocation; }
    void ApplyDamage(const HitRecord& hit) override {
        ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, hit.attacker, hit.byPlayer, hit.explosion);
    }
    const Object* victim() const override { return victimObject(); }
    Ref<NpcBrain> AIComponent;
    float damageMultiplier = 1.0f;
    float damageForce = 2.75f;
    AudioClipRef headShot;  // set only on heads: only they score headshots
    bool headShotState = false;
    float sloMoKillChance = 0.0f;
    float sloMoTime = 0.9f;
    bool SoundPlaying = false;
    Ref<GameObject> myTransform;
    Ref<Rigidbody> thisRigidBody;

    // Headshot range: a kill from this close or closer (strictly less) through a head counts.
    static constexpr float headShotRange = 15.0f;
    static constexpr float friendlyFireWarningSeconds = 1.3f;

    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Ref<GameObject> attacker, bool isPlayer,
                     bool isExplosion);
    void PlayerSound();
    // The soldier this location belongs to, or the location itself when it stands alone.
    const Object* victimObject() const;
    void AnimFalse();

    void OnEnable() override;
    void OnCollisionEnter(Collision& collision) override;

private:
    void ScoreHeadShot();
};

}  // namespace ft
