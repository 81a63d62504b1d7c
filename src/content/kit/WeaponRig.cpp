/*
 * Builds everything the player fights with: the rig object, its weapon units, the projectile
 * templates with their pools, and the explosion markers. Weapon and Projectile make the common
 * parts, and BuildWeaponRig then sets what differs. The order in which units join weaponOrder
 * fixes their slot numbers, which firstWeapon and backupWeapon refer to.
 */
#include "content/kit/WeaponRig.h"

#include <string>

#include "combat/explosives/ExplosiveObject.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/SceneKit.h"
#include "content/kit/PlayerRig.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/EffectPool.h"
#include "platform/framework/GrenadeFuse.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/ShotEffects.h"

namespace ft::content {

namespace {

// Each unit starts inactive with the shared drop template; a weapon that must not be dropped has
// that link cleared by the caller.
GunUnit& Weapon(World& w, GameObject& rig, const std::string& name, GameObject& dropTemplate) {
    GameObject& o = w.CreateObject(name, &rig);  // at rest on the rig, where a put-away weapon goes
    auto& unit = o.AddComponent<GunUnit>();
    unit.WeaponAnimatorComponent = &o.AddComponent<Animator>();
    unit.weaponDropObj = &dropTemplate;
    o.SetActive(false);
    return unit;
}

// A power projectile, recycled through its pool; the grenade carries a fuse, the sword and
// arrow go off by themselves.
GameObject& Projectile(World& w, const std::string& name, bool fused, EffectPool& pool, int& poolIndex) {
    GameObject& p = w.CreateTemplate(name);
    auto& col = p.AddComponent<SphereCollider>();
    col.radius = 0.08f;
    col.bounciness = 0.45f;  // a thrown grenade skips off walls and floors
    auto& body = p.AddComponent<Rigidbody>();
    body.mass = 0.4f;
    auto& ex = p.AddComponent<ExplosiveObject>();
    // Set for the sword and arrow too, so this flag does not tell the three apart; only the
    // grenade gets a fuse.
    ex.isGrenade = true;
    ex.hitPoints = ex.initialHitPoints = 50.0f;
    Speaker(p, MakeClip(name + "_blast", 1.5f));
    if (fused) p.AddComponent<GrenadeFuse>();
    // The same index goes to the projectile and, through `poolIndex`, to the throwable's field, so
    // both name one pool.
    poolIndex = ex.objectPoolIndex = pool.AddPool(name, &p);
    return p;
}

}  // namespace

WeaponRig BuildWeaponRig(World& w, PlayerRig& player, const WeaponRigOptions& o) {
    WeaponRig r;
    GameObject& rig = w.CreateObject("WeaponRig");
    r.root = &rig;
    auto& effects = rig.AddComponent<ShotEffects>();
    r.effects = &effects;
    // A player without a body still gets a full rig, just not linked to one.
    if (player.body) player.body->weaponObj = &rig;
    auto& weapons = rig.AddComponent<PlayerWeapons>();
    r.weapons = &weapons;
    weapons.changesnd = MakeClip("weapon_change", 0.5f);
    // Keep the order of these two calls: the second source is found by its position.
    Speaker(rig);
    Speaker(rig);  // element 1: the gun's own sounds, paused with the game

    GameObject& dropped = w.CreateTemplate("DroppedGun");
    r.dropped = &dropped;
    auto& dropBox = dropped.AddComponent<BoxCollider>();
    dropBox.size = {0.2f, 0.25f, 0.8f};
    dropped.AddComponent<Rigidbody>().mass = 3.5f;

    GunUnit& hands = Weapon(w, rig, "EmptyHands", dropped);
    r.hands = &hands;
    hands.meleeSwing = true;
    hands.droppable = false;
    hands.addsToTotalWeaps = false;
    hands.weaponDropObj = nullptr;
    hands.damage = 15;
    hands.range = 2;
    // Must be pushed first to be slot 0. With three guns the slots are 0 for the hands, 1 to 3 for
    // the guns and 4 for the throwable.
    weapons.weaponOrder.push_back(&hands.gameObject());
    for (const GunSpec& g : o.guns) {
        GunUnit& u = Weapon(w, rig, g.name, dropped);
        u.weaponId = g.number;
        u.damage = g.damage;
        u.fireRate = g.fireRate;
        u.range = g.range;
        u.reloadTime = g.reloadTime;
        // The gun starts with a full clip, and a reload is worth one clip.
        u.bulletsPerClip = u.bulletsToReload = u.bulletsLeft = g.clip;
        // The starting reserve is also its ceiling: a table reserve of 60 with two pouches gives
        // 120 for both.
        u.ammo = u.maxAmmo = g.reserve * o.pouches;
        u.meleeSwing = g.kind == GunKind::Melee;
        u.verticalWeapon = g.kind == GunKind::Sniper;
        GunHandling h = HandlingOf(g.kind);
        u.spread = h.spread;
        u.spreadPerShot = h.spreadPerShot;
        u.maxSpread = h.maxSpread;
        u.fireSnd = MakeClip("shot_gun" + std::to_string(g.number), 0.35f);
        u.reloadSnd = MakeClip("reload_gun" + std::to_string(g.number), g.reloadTime);
        u.noammoSnd = MakeClip("dry_fire", 0.2f);  // the hammer on an empty chamber, before the reload
        weapons.weaponOrder.push_back(&u.gameObject());
        r.guns.push_back(&u);
    }
    GunUnit& throwable = Weapon(w, rig, "Throwable", dropped);
    r.throwable = &throwable;
    throwable.isThrowable = true;
    // Kept out of weapon cycling and the weapon total, though it still takes a slot in
    // weaponOrder.
    throwable.cycleSelect = false;
    throwable.addsToTotalWeaps = false;
    throwable.droppable = false;
    throwable.weaponDropObj = nullptr;
    throwable.haveWeapon = true;  // owned for the whole match: every power is thrown through it
    // The pool has to exist before the projectiles, since each registers its template as it is
    // built.
    auto& pool = w.CreateObject("EffectPool").AddComponent<EffectPool>();
    r.grenade = &Projectile(w, "GrenadeProjectile", true, pool, throwable.grenadePool);
    r.sword = &Projectile(w, "SwordProjectile", false, pool, throwable.swordPool);
    r.arrow = &Projectile(w, "ArrowProjectile", false, pool, throwable.arrowPool);
    throwable.grenadeObj = r.grenade;
    throwable.swordObj = r.sword;
    throwable.arrowObj = r.arrow;
    // Pushed after the gun loop so that it stays the last slot however many guns there are.
    weapons.weaponOrder.push_back(&throwable.gameObject());
    weapons.grenadeOrder.push_back(&throwable.gameObject());
    weapons.backupWeapon = o.backupWeapon;
    weapons.firstWeapon = o.firstWeapon;
    weapons.injectanim = &Panel(w, "InjectionAnimation", &rig, false);

    GameObject& fx = w.CreateObject("Effects");
    effects.grenadeExplosion = &Marker(w, "GrenadeExplosion", {}, &fx);
    effects.swordExplosion = &Marker(w, "SwordExplosion", {}, &fx);
    effects.arrowExplosion = &Marker(w, "ArrowExplosion", {}, &fx);
    effects.propExplosion = &Marker(w, "PropExplosion", {}, &fx);
    // The &* turns each reference into a plain pointer for the list; all four markers must be set
    // before this loop.
    for (auto* e : {&*effects.grenadeExplosion, &*effects.swordExplosion, &*effects.arrowExplosion, &*effects.propExplosion})
        e->SetActive(false);
    effects.leaveDecals = false;
    return r;
}

}  // namespace ft::content
