/*
 * Chooses which pickups a story level has and places them in the world as trigger boxes.
 * StoryPickups turns a level index into options; BuildPickups reads those and creates a spot for
 * each one switched on, with the component that handles the collecting. The gun pickups need the
 * player's weapons and are skipped without a rig, while the health kit and the injection don't
 * depend on it. The returned struct keeps a pointer to each component that was made.
 */
#include "content/kit/Pickups.h"

#include "combat/pickups/InjectionPick.h"
#include "combat/pickups/WeaponPick.h"
#include "combat/pickups/WeaponPickInGame.h"
#include "combat/pickups/healthpick.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/GunTable.h"
#include "content/SceneKit.h"
#include "content/kit/WeaponRig.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Physics.h"
#include "platform/framework/HealthKitPickup.h"
#include "platform/framework/WeaponPickup.h"

namespace ft::content {

namespace {
// A pickup: a knee-high trigger the player walks into. The trigger sits on the pickup itself, so
// a collected pickup (hidden) cannot be collected again.
GameObject& PickupSpot(World& w, const std::string& name, Vector3 at, GameObject* parent = nullptr) {
    GameObject& spot = Marker(w, name, at, parent);
    auto& trigger = spot.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    // The box is 2 high and its centre is raised by 1, so it reaches from the spot's own height up
    // to 2 above it, and 0.8 to each side.
    trigger.size = {1.6f, 2.0f, 1.6f};
    trigger.center = {0, 1.0f, 0};
    return spot;
}
std::string GunName(int entry) {
    const GunSpec* g = FindGun(entry);  // rig entries follow the gun numbers
    return g ? g->name : "a gun";
}
}  // namespace

// Even levels get the walk-in gun and odd ones the offered gun, so the two don't appear together.
// Every third level, from index 2, adds the gun spot. Index 0 has just the gun; index 2 has
// injection, gun and gun spot; index 5 has injection, offered gun and gun spot. The other options
// keep their defaults.
PickupsOptions StoryPickups(int levelIndex) {
    PickupsOptions o;
    o.injection = levelIndex >= 1;
    o.gun = levelIndex % 2 == 0;
    o.offeredGun = !o.gun;
    o.gunSpot = levelIndex % 3 == 2;
    return o;
}

Pickups BuildPickups(World& w, const PickupsOptions& o, const WeaponRig* weapons) {
    Pickups p;
    PlayerWeapons* rig = weapons ? weapons->weapons : nullptr;
    if (o.gun && rig) {
        GameObject& spot = PickupSpot(w, "GunPickup", o.gunAt);
        auto& gun = spot.AddComponent<WeaponPickInGame1>();
        gun.PlayerWeaponsRef = rig;
        gun.WeaponId = o.gunEntry;
        // The spot is its own holder, so hiding the holder also takes the trigger away.
        gun.PickUpHolder = &spot;
        p.gun = &gun;
    }
    if (o.offeredGun && rig) {
        // Low in the middle, so the fight stays in view.
        GameObject& panel = Panel(w, "PickupOffer", nullptr, false);
        Place(Label(w, "OfferText", &panel, "Take the " + GunName(o.offeredGunEntry) + "?"), {680, 300, 560, 60}, kBottom, 34);
        GameObject& spot = PickupSpot(w, "GunOffer", o.offeredGunAt);
        auto& gun = spot.AddComponent<WeaponPickInGame>();
        gun.PlayerWeaponsRef = rig;
        gun.WeaponId = o.offeredGunEntry;
        gun.PickUpHolder = &spot;
        // The panel has no parent, so hiding the spot doesn't close it; the component needs this
        // reference to do so.
        gun.PanelAd = &panel;
        Ref<WeaponPickInGame> g(&gun);
        Place(PushButton(w, "Take", &panel, "TAKE",
                         [g] {
                             if (g) g->Pickit();
                         }),
              {810, 200, 300, 90}, kBottom, 40);
        p.offeredGun = &gun;
        p.offerPanel = &panel;
    }
    if (o.gunSpot && rig) {
        GameObject& root = Marker(w, "GunSpot", o.gunSpotAt);
        // The framework's pickup waits hidden beside the spot and is revealed when the player
        // steps on it.
        GameObject& pickup = PickupSpot(w, "GunSpotPickup", {}, &root);
        auto& wp = pickup.AddComponent<WeaponPickup>();
        wp.ammo = o.gunSpotRounds;
        // Spot and pickup are siblings under the root, so hiding one leaves the other as it is.
        GameObject& spot = PickupSpot(w, "Spot", {}, &root);
        auto& pick = spot.AddComponent<WeaponPick>();
        pick.weaponOrgGameID = o.gunSpotEntries;
        // One model marker per entry, in the same order as weaponOrgGameID, so an index fits both
        // lists. They are children of the spot and hide with it.
        for (int entry : o.gunSpotEntries)
            pick.weaponModels.emplace_back(&Marker(w, "Model" + std::to_string(entry), {0, 0.5f, 0}, &spot));
        pick.wp = &wp;
        // The two names are close: pickupObject is the spot the player steps on, pickUP the hidden
        // weapon pickup.
        pick.pickupObject = &spot;
        pick.pickUP = &pickup;
        p.gunSpot = &pick;
    }
    if (o.healthKit) {
        GameObject& spot = PickupSpot(w, "HealthKit", o.healthKitAt);
        // The amount of health sits on this component; healthpick on the same object only gets the
        // objects to handle.
        spot.AddComponent<HealthKitPickup>().healthToAdd = o.kitHealth;
        auto& kit = spot.AddComponent<healthpick>();
        kit.pickupObject = &spot;
        kit.healthKit = &spot;
        p.healthKit = &kit;
    }
    if (o.injection) p.injection = &PickupSpot(w, "InjectionPickup", o.injectionAt).AddComponent<InjectionPick>();
    return p;
}

}  // namespace ft::content
