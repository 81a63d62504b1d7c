// WeaponPickup: a gun lying in the level. When the player walks into its trigger the player's
// weapon rig takes the weapon with the rounds it carries and equips it; the pickup is then gone.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class Collider;

class WeaponPickup : public Component {
    FT_COMPONENT(WeaponPickup)
public:
    int weaponNumber = 0;  // the entry of the rig's weapon order it hands over
    int ammo = 30;  // reserve rounds that come with it
    bool taken = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
