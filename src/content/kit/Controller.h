// Kit part: the match controller. The GameManager with its timer, voices and the scene pieces it
// shows and hides, and one LevelStats per level of the map (the one being played is handed over).
#pragma once
#include <vector>

#include "content/LevelTable.h"
#include "platform/engine/Math.h"

namespace ft {
class World;
class GameObject;
class GameManager;
class Timer;
namespace content {

struct PlayerRig;
struct WeaponRig;

struct ControllerOptions {
    // Mode flags as the controller reads them.
    bool levelBased = true;
    bool fort = true;  // the map flags: War Zone, Arabian City, China Town
    bool arabianCity = false;
    bool chinaTown = false;
    bool survival = false;
    bool freeMode = false;
    bool tdm = false;
    int selectedEnv = 0;
    float playerHealth = 3000.0f;
    std::vector<LevelSpec> levels = WarZoneLevels();
    int levelIndex = 0;  // the level played; no time limit when it has no row
    Vector3 objective{0, 0, 30};
};

struct Controller {
    GameObject* root = nullptr;
    GameManager* gm = nullptr;
    Timer* timer = nullptr;
};

// `weapons` may be null in scenes without a weapon rig.
Controller BuildController(World& w, const ControllerOptions& o, const PlayerRig& player, const WeaponRig* weapons);

}  // namespace content
}  // namespace ft
