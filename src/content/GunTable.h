// The game's guns: one row per gun number (1 to 25). Every scene that shows or carries guns
// (the gun store, the player's weapon rig) reads this table, so a gun's numbers live here only.
#pragma once
#include <string>
#include <vector>

namespace ft::content {

enum class GunKind { Pistol, Smg, Rifle, Shotgun, Sniper, Machine, Launcher, Melee };

struct GunSpec {
    int number = 0;  // "Gun" + number in the profile
    std::string name;
    GunKind kind = GunKind::Rifle;
    float damage = 20;  // per round at the body
    float fireRate = 0.1f;  // seconds between rounds
    int clip = 30;
    int reserve = 120;  // rounds carried besides the clip
    float range = 120;  // metres
    float reloadTime = 1.6f;  // seconds
    int price = 0;  // coins in the store; 0 = given away
    std::string description;
    // Store bars, 0..1.
    float power = 0.5f, damageBar = 0.5f, rangeBar = 0.5f, grip = 0.5f;
};

// Accuracy by kind: base cone, widening per round of a string of fire, and its limit (degrees).
struct GunHandling {
    float spread, spreadPerShot, maxSpread;
};
GunHandling HandlingOf(GunKind kind);

// Row for gun `number`, or null when there is no such gun.
const GunSpec* FindGun(int number);
const std::vector<GunSpec>& Guns();  // numbers 1..25, in order
constexpr int kGunCount = 25;

}  // namespace ft::content
