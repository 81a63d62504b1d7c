// Kit part: the player's weapon rig. Empty hands, one unit per gun of the table (or of the
// scene's own list), the throwable with its three power projectiles, the shot effects.
#pragma once
#include <vector>

#include "content/GunTable.h"

namespace ft {
class World;
class GameObject;
class GunUnit;
class PlayerWeapons;
class ShotEffects;
namespace content {

struct PlayerRig;

struct WeaponRigOptions {
    std::vector<GunSpec> guns = Guns();
    int pouches = 2;  // the table's reserve is one pouch; a mission carries two
    int firstWeapon = 1;
    int backupWeapon = 1;
};

struct WeaponRig {
    GameObject* root = nullptr;
    PlayerWeapons* weapons = nullptr;
    ShotEffects* effects = nullptr;
    GunUnit* hands = nullptr;  // slot 0
    std::vector<GunUnit*> guns;  // slots 1 .. n, in the options' order
    GunUnit* throwable = nullptr;  // the last slot
    GameObject* dropped = nullptr;  // template of a dropped gun
    GameObject* grenade = nullptr;  // projectile templates
    GameObject* sword = nullptr;
    GameObject* arrow = nullptr;
};

// Links the rig to the player's body (its weapon object).
WeaponRig BuildWeaponRig(World& w, PlayerRig& player, const WeaponRigOptions& o);

}  // namespace content
}  // namespace ft
