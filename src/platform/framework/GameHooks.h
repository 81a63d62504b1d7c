// GameHooks: everything the framework asks of the game, as small interfaces in one place.
//
// The framework's components (the player's body, the gun unit, soldiers, mines, arrows) must
// reach into the match (the kill report, the player's damage hand-off, the respawn, the
// crosshair, the power buttons, the weapon rig), but the framework sits below the game and never
// includes it. So it declares here what it needs; the game implements these interfaces and
// registers them with the world's HookRegistry. An absent hook skips its step, as an absent
// optional reference does, so the framework runs on its own in its tests.
//
// Hits travel through one interface, DamageReceiver, implemented by hit locations, explosives,
// animals and props alike; a shot, a blast or an arrow picks the receiver by its kind.
#pragma once
#include <initializer_list>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"

namespace ft {

class GameObject;
class GunUnit;
class NpcHealth;
class PlayerBody;
class World;

// --- hits --------------------------------------------------------------------------------------

// One hit as every receiver takes it.
struct HitRecord {
    float damage = 0.0f;
    Vector3 direction;         // the way the shot travelled; zero for a blast
    Vector3 attackerPosition;  // where it came from
    Ref<GameObject> attacker;
    bool byPlayer = false;
    bool explosion = false;
};

// What a receiver is, so that each kind of hit can keep its own order of preference (a round
// takes the body part before the prop it hangs on).
enum class ReceiverKind { HitLocation, Animal, Fruit, Prop, Explosive, Mine };

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    virtual ReceiverKind receiverKind() const = 0;
    virtual void ApplyDamage(const HitRecord& hit) = 0;
    // Who is hurt: a blast hurts each victim once however many of its parts it reaches.
    virtual const Object* victim() const = 0;
};

// The first live receiver of that kind on the object itself, or null.
DamageReceiver* FindReceiver(const GameObject& object, ReceiverKind kind);
// The receiver of the first kind in the list the object has, or null.
DamageReceiver* FindReceiver(const GameObject& object, std::initializer_list<ReceiverKind> preference);

// --- the match ---------------------------------------------------------------------------------

// The player's body and view, and the match around them.
class PlayerHooks {
public:
    virtual ~PlayerHooks() = default;
    // Every hit the body takes, before it takes it.
    virtual void PlayerDamaged(float damage) = 0;
    // The death fade has begun; true if this match brings the player back (then Respawn follows).
    virtual bool PlayerDeathFadeStarted() = 0;
    // The fade is over and the player stays dead: the match ends, once.
    virtual void PlayerDied() = 0;
    // The player is back on their feet: a spawn point (null keeps the place), refills, a gun.
    virtual void PlayerRespawned(PlayerBody& body) = 0;
    // The crosshair's ray met something (or an enemy soldier: onEnemy).
    virtual void CrosshairOverEnemy(bool onEnemy) = 0;
    // A power button went down (0 plain fire, 1 grenade, 2 sword, 3 arrow).
    virtual void PowerButtonDown(int power) = 0;
    // The power chosen on the buttons; a round in flesh sets it back to plain fire.
    virtual int SelectedPower() const = 0;
    virtual void SetSelectedPower(int power) = 0;
};

// The kill report and what a death hands back to the match.
class KillHooks {
public:
    virtual ~KillHooks() = default;
    // The level's last living enemy, with plain fire chosen: may die in the final slow motion.
    virtual bool FinalKillAllowed(const NpcHealth& soldier) const = 0;
    // The soldier died: score, streak, points and coins as the match counts them.
    virtual void SoldierKilled(const NpcHealth& soldier) = 0;
    // The body is counted against the level's roster (addKillCount: also the profile's count).
    virtual void KillCounted(bool addKillCount) = 0;
    // The body is gone; its weapon may lie there for the player.
    virtual void BodyRemoved(Ref<GameObject> body) = 0;
    // A soldier of the simple kind (no body parts) died.
    virtual void SimpleSoldierKilled() = 0;
};

// The player's weapon rig, as a gun unit and the soldiers see it.
class WeaponRigHooks {
public:
    virtual ~WeaponRigHooks() = default;
    virtual bool switching() const = 0;          // a weapon is being put away or shown
    virtual GunUnit* currentGun() const = 0;     // the gun in hand, or null
    virtual Ref<GameObject> playerObject() const = 0;
    virtual void ReloadVoiceOver() = 0;          // a reload began: the match may say so
    virtual Ref<GameObject> activePlayer() const = 0;  // whom soldiers hunt
};

// A soldier's own gun, as its brain drives it.
class SoldierWeapon {
public:
    virtual ~SoldierWeapon() = default;
    virtual bool weaponReloading() const = 0;
    virtual bool weaponReady() const = 0;  // present, active and enabled
    virtual void FireWeapon() = 0;
};

// --- registration ------------------------------------------------------------------------------

// Where the game registers its hooks. Each hook is held with the component that implements it,
// so a destroyed implementer reads as absent, never dangling.
class HookRegistry : public WorldSystem {
public:
    explicit HookRegistry(World& world) {}

    void SetPlayerHooks(Component& owner, PlayerHooks& hooks);
    void SetKillHooks(Component& owner, KillHooks& hooks);
    void SetWeaponRigHooks(Component& owner, WeaponRigHooks& hooks);

    PlayerHooks* player() const { return playerOwner_ ? player_ : nullptr; }
    KillHooks* kills() const { return killsOwner_ ? kills_ : nullptr; }
    WeaponRigHooks* weaponRig() const { return rigOwner_ ? rig_ : nullptr; }

private:
    Ref<Component> playerOwner_, killsOwner_, rigOwner_;
    PlayerHooks* player_ = nullptr;
    KillHooks* kills_ = nullptr;
    WeaponRigHooks* rig_ = nullptr;
};

HookRegistry& Hooks(World& world);

}  // namespace ft
