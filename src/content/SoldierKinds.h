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
    float sightRange = 80;  // most of the yard, in front of him
    float attackRange = 40;
    int burstShots = 3;
    int randomShots = 2;  // extra shots per burst: 0 .. randomShots-1
    float fireRate = 0.12f;  // seconds between shots of a burst
    float inaccuracy = 0.3f;  // half-width of the gun's own scatter, metres; the brain's aim drifts on top
    int bulletsPerClip = 24;
    float headMultiplier = 3.0f;  // player damage at the head
    bool isBoss = false;
    bool grenades = false;  // carries grenades for a player who hides
    int grenadeDamage = 250;
    // Skill (0 raw .. 1 veteran: reaction, aim, the will to flank) by level index of the story
    // maps; levels past the end keep the last value. `skill` is what the template gets.
    std::vector<float> skillByLevel;
    float tdmSkill[3] = {0.45f, 0.6f, 0.75f};  // team deathmatch: easy, medium, hard
    float skill = 0.5f;
};

// Rifleman, SWAT, DeathSparrow, Commander (in that order); the commander is a boss.
const std::vector<SoldierSpec>& SoldierKinds();
const SoldierSpec& SoldierKind(const std::string& name);  // the rifleman when unknown
// The kind with its skill for a story level (0-based) or a team-deathmatch difficulty (0 to 2;
// anything else counts as easy).
SoldierSpec SoldierKindAtLevel(const std::string& name, int levelIndex);
SoldierSpec SoldierKindForTdm(const std::string& name, int difficulty);

// A soldier template (never found, never awake) built from a kind; `friendly` puts it on the
// player's side. Layer 13, body parts tagged "Flesh", a head that scores headshots.
GameObject& BuildSoldierTemplate(World& world, const SoldierSpec& spec, bool friendly = false);
// The same soldier, live, standing at `at` facing `yaw` degrees (0 faces +Z).
GameObject& BuildSoldier(World& world, const SoldierSpec& spec, bool friendly, Vector3 at, float yaw = 0.0f);

}  // namespace content
}  // namespace ft
