// The soldier kinds of the level-based maps and the builder of their templates. A template is
// a soldier ready to be copied by the spawner: brain, health, gun and hit locations.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace ft {
class World;
class GameObject;
namespace content {

struct SoldierSpec {
    std::string name;
    float hitPoints = 100;
    float walkSpeed = 3.0f;
    float sightRange = 140;  // the whole yard: they come looking for the player
    float attackRange = 40;
    int burstShots = 3;
    int randomShots = 2;      // extra shots per burst: 0 .. randomShots-1
    float fireRate = 0.12f;   // seconds between shots of a burst
    float inaccuracy = 1.4f;  // half-width of the aim offset, metres: about one round in five finds the player
    int bulletsPerClip = 24;
    float headMultiplier = 3.0f;  // player damage at the head
    bool isBoss = false;
};

// Rifleman, SWAT, DeathSparrow (in that order).
const std::vector<SoldierSpec>& SoldierKinds();
const SoldierSpec& SoldierKind(const std::string& name);  // the rifleman when unknown

// A soldier template (never found, never awake) built from a kind; `friendly` puts it on the
// player's side. Layer 13, body parts tagged "Flesh", a head that scores headshots.
GameObject& BuildSoldierTemplate(World& world, const SoldierSpec& spec, bool friendly = false);
// The same soldier, live, standing at `at` facing `yaw` degrees (0 faces +Z).
GameObject& BuildSoldier(World& world, const SoldierSpec& spec, bool friendly, Vector3 at, float yaw = 0.0f);

}  // namespace content
}  // namespace ft
