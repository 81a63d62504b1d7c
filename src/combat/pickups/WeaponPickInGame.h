// Gun pickups placed in a level that go through the player's weapon rig: the gun's owned flag,
// a random handful of rounds (10 to 29), then the rig's own equip.
//   WeaponPickInGame   offers the gun on a panel when the player steps in; the accept button
//                      (Pickit) hands it over. Stepping out withdraws the offer.
//   WeaponPickInGame1  hands it over as soon as the player steps in.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class Collider;
class GunUnit;
class PlayerWeapons;

// Marks entry `weaponIndex` owned and gives it 10..29 rounds; the unit, or null (logged) when
// the rig has no such entry.
GunUnit* GrantPickupGun(PlayerWeapons* weapons, int weaponIndex, Component& by);

class WeaponPickInGame : public Component {
    FT_COMPONENT(WeaponPickInGame)
public:
    Ref<PlayerWeapons> PlayerWeaponsRef;
    int WeaponId = 0;  // entry in the rig's weapon order
    Ref<GameObject> PickUpHolder;
    Ref<GameObject> PanelAd;  // the offer

    void Pickit();  // bound to the offer's accept button
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

class WeaponPickInGame1 : public Component {
    FT_COMPONENT(WeaponPickInGame1)
public:
    Ref<PlayerWeapons> PlayerWeaponsRef;
    int WeaponId = 0;
    Ref<GameObject> PickUpHolder;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
