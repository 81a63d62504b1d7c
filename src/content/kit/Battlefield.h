// Kit part: a battlefield layout. Static solids (ground, walls, cover), explosive barrels, and the
// two groups of spawn points the level spawner reads. A map is a layout value; `WarZoneYard` is
// map 0's first environment, the other maps are in content/MapLayouts.h.
//
// Every story layout keeps the same lie of the land at the player's end: the player spawns
// near the south wall (z about -44) behind a front line of three low covers at (0, -24),
// (-14, -26) and (14, -26), the middle (0, 0) is open ground, and enemies enter from the
// north half. Players learn one opening; what changes from map to map is the ground ahead.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace ft {
class World;
class GameObject;
class ExplosiveObject;
namespace content {

struct SolidSpec {
    std::string name;  // the window colours a solid by its name ("Sand", "Wall", "Wood", ...)
    Vector3 center;
    Vector3 size;
    float yaw = 0;  // degrees about the vertical, for walls that run at an angle
};

struct BattlefieldOptions {
    std::string rootName = "Environment";
    std::vector<SolidSpec> solids;  // built in this order under the root
    std::vector<Vector3> barrels;
    float barrelHitPoints = 60.0f;
    std::vector<Vector3> playerSpawns;
    std::vector<Vector3> enemySpawns;  // small triggers on the spawn-point layer
};

struct Battlefield {
    GameObject* root = nullptr;
    GameObject* playerSpawns = nullptr;
    GameObject* enemySpawns = nullptr;
    std::vector<ExplosiveObject*> barrels;
};

// 100 x 100 m yard: perimeter walls, rows of crates for cover, two sheds, barrels.
BattlefieldOptions WarZoneYard();
// A flat ground with the given spawn points and nothing else; for scenes that bring their own cover.
BattlefieldOptions OpenGround(std::vector<Vector3> playerSpawns, std::vector<Vector3> enemySpawns);

// --- building blocks: each appends solids to a layout -------------------------------------------

enum class Side { North, South, East, West };  // +Z, -Z, +X, -X

// Ground of `size` x `size` metres with a perimeter wall of `wallHeight` just inside its edge.
void AddGroundAndPerimeter(BattlefieldOptions& o, const std::string& ground, const std::string& wall, float size,
                           float wallHeight);
// The three low covers of the player's end (see the banner).
void AddFrontLine(BattlefieldOptions& o, const std::string& name, Vector3 size = {2.4f, 1.2f, 1.2f});
// A straight wall on the ground from `from` to `to` (heights ignored), at any angle.
void AddWall(BattlefieldOptions& o, const std::string& name, Vector3 from, Vector3 to, float height, float thickness = 0.6f);
// A flight of steps on the ground climbing toward `up` to `height`, its top step ending at
// `landing` (the edge of the roof or terrace it serves). Steps are low and deep enough for a
// soldier's stride and the player's. Returns the foot of the flight.
Vector3 AddStairs(BattlefieldOptions& o, const std::string& name, Vector3 landing, Side up, float height, float width = 2.4f);

struct BuildingSpec {
    std::string name;
    Vector3 center;  // on the ground; y is ignored
    Vector3 size;  // width (x), height (y), depth (z)
    bool parapet = true;  // a waist-high wall round the roof, cover for whoever is up there
    bool stairs = false;  // a flight up one face to the roof, through a gap in the parapet
    Side stairSide = Side::South;
    float stairShift = 0;  // along the face, from its middle
};
// A solid block with a flat roof, so rooftops are fighting ground; returns the roof's centre.
Vector3 AddBuilding(BattlefieldOptions& o, const BuildingSpec& b);

Battlefield BuildBattlefield(World& w, const BattlefieldOptions& o);

}  // namespace content
}  // namespace ft
