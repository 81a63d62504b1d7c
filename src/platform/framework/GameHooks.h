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
#include "platform/framework/Powers.h"

namespace ft {

class AimDownSights;
class GameObject;
class GunUnit;
class InputState;
class PlayerBody;
class ViewCamera;
class World;

// --- hits --------------------------------------------------------------------------------------

// One hit as every receiver takes it.
struct HitRecord {
    float damage = 0.0f;
    Vector3 direction;  // the way the shot travelled; zero for a blast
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

// The power kinds and their key: platform/framework/Powers.h.

// The player's body, view and buttons, as the match hears of them.
class PlayerHooks {
public:
    virtual ~PlayerHooks() = default;
    // Every hit the body takes, before it takes it.
    virtual void PlayerDamaged(float damage) = 0;
    // The death fade has begun.
    virtual void PlayerDeathFadeStarted() = 0;
    // The fade is over: true if this match brings the player back (Respawn follows).
    virtual bool RespawnsPlayer() const = 0;
    // The fade is over and the player stays dead: the match ends, once.
    virtual void PlayerDied() = 0;
    // The player is coming back: the match places the body and resets the weapons...
    virtual void PlayerRespawning(PlayerBody& body) = 0;
    // ...and once the body is healed, refills its counters and hands back the chosen gun.
    virtual void PlayerRespawned() = 0;
    // The crosshair's ray met something; onEnemy when it is an enemy soldier.
    virtual void CrosshairOverEnemy(bool onEnemy) = 0;
    // The tutorial pointer at a power button (0 sword, 1 arrow) has done its job.
    virtual void PowerPointerDone(int pointer) = 0;
    // A reload began: the match may say so.
    virtual void ReloadVoiceOver() = 0;
};

// The kill report, and what soldiers ask of the match.
class KillHooks {
public:
    virtual ~KillHooks() = default;
    // The level's last living enemy with plain fire chosen may die in the final slow motion.
    virtual bool FinalKillAllowed() const = 0;
    // A soldier died: streak, points, coins and counters as the mode counts them.
    virtual void SoldierKilled(bool isEnemy, bool byPlayer, bool isBoss) = 0;
    // The body counts against the level's roster; addKillCount also adds to the profile's count.
    virtual void KillCounted(bool addKillCount) = 0;
    // The body is gone; its weapon may be left for the player.
    virtual void BodyRemoved(Ref<GameObject> body) = 0;
    // A soldier outside the level's roster died.
    virtual void RosterlessSoldierKilled() = 0;
    // Whom the soldiers hunt.
    virtual Ref<GameObject> huntedPlayer() const = 0;
};

// The player's weapon rig, as a gun unit and the soldiers see it. Implemented by the rig's
// component on the player; found with GetComponentInParent / FindObjectOfType<WeaponRigHooks>.
class WeaponRigHooks {
public:
    virtual ~WeaponRigHooks() = default;
    virtual bool switchingWeapon() const = 0;  // a weapon is being put away or shown
    virtual GunUnit* gunInHand() const = 0;  // null with empty hands
    virtual Ref<GameObject> rigPlayer() const = 0;  // the player the rig belongs to
    virtual ViewCamera* rigCamera() const = 0;
    virtual AimDownSights* rigSights() const = 0;
    virtual InputState* rigInput() const = 0;
    virtual PlayerBody* rigBody() const = 0;
    virtual bool grenadePulled() const = 0;  // the throw button is held with a throwable in hand
    virtual void GrenadeReleased() = 0;  // the throwable left the hand
    // A weapon pickup hands over entry `weaponNumber` of the rig with `rounds` more ammunition
    // and equips it; false when the rig has no such weapon.
    virtual bool TakeWeapon(int weaponNumber, int rounds) = 0;
};

// A soldier's own gun, as its brain drives it.
class SoldierWeapon {
public:
    virtual ~SoldierWeapon() = default;
    virtual bool weaponReloading() const = 0;
    virtual void FireWeapon() = 0;
    virtual bool burstRunning() const = 0;  // a burst once begun runs on by itself to its end
};

// A soldier's grenade, as its brain throws it: the brain swings the hand towards where the
// grenade should land (the arc at the throw's speed), then lets go.
class SoldierThrower {
public:
    virtual ~SoldierThrower() = default;
    virtual bool grenadeReady() const = 0;
    virtual GameObject* throwingHand() const = 0;
    virtual float throwVelocity() const = 0;  // metres per second the grenade leaves the hand at
    virtual void ReleaseGrenade() = 0;
};

// The component behind a hook found on an object, for holding it in a Ref.
template <class Hook> Component* HookComponent(Hook* hook) { return dynamic_cast<Component*>(hook); }

// --- registration ------------------------------------------------------------------------------

// Where the game registers its hooks. Each hook is held with the component that implements it,
// so a destroyed implementer reads as absent, never dangling. The weapon rig and a soldier's gun
// are components on the objects themselves: found with GetComponent<WeaponRigHooks> and the like.
class HookRegistry : public WorldSystem {
public:
    explicit HookRegistry(World& world) {}

    void SetPlayerHooks(Component& owner, PlayerHooks& hooks);
    void SetKillHooks(Component& owner, KillHooks& hooks);

    PlayerHooks* player() const { return playerOwner_ ? player_ : nullptr; }
    KillHooks* kills() const { return killsOwner_ ? kills_ : nullptr; }

private:
    Ref<Component> playerOwner_, killsOwner_;
    PlayerHooks* player_ = nullptr;
    KillHooks* kills_ = nullptr;
};

HookRegistry& Hooks(World& world);

}  // namespace ft
