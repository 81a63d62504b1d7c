// Kit part: a battlefield layout. Static solids (ground, walls, cover), explosive barrels, and the
// two groups of spawn points the level spawner reads. A map is a layout value; `WarZoneYard` is
// map 0's first environment.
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
    std::string name;
    Vector3 center;
    Vector3 size;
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

Battlefield BuildBattlefield(World& w, const BattlefieldOptions& o);

}  // namespace content
}  // namespace ft
