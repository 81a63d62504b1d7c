// Kit part: the level spawner. Hidden until the controller starts the match; reads the
// battlefield's spawn points, copies the soldier templates, writes the roster to the HUD.
#pragma once
#include <vector>

#include "content/SoldierKinds.h"
#include "platform/engine/Math.h"

namespace ft {
class World;
class GameObject;
class SoloModeHandlerScript;
class EnemySpawningPointDetector;
namespace content {

struct Battlefield;
struct Controller;
struct Hud;
struct EndScreens;

struct SpawnerOptions {
    bool story = true;
    bool survival = false;
    bool freeMode = false;
    std::vector<SoldierSpec> enemies = {SoldierKind("Rifleman")};
    SoldierSpec swat = SoldierKind("Swat");
    std::vector<SoldierSpec> sparrows = {SoldierKind("DeathSparrow")};
    Vector3 detectorAt{0, 0, 20};
    float detectorRadius = 80.0f;
};

struct Spawner {
    GameObject* root = nullptr;
    SoloModeHandlerScript* spawner = nullptr;
    EnemySpawningPointDetector* detector = nullptr;
    std::vector<GameObject*> enemies;  // templates
    GameObject* swat = nullptr;
    std::vector<GameObject*> sparrows;
};

Spawner BuildSpawner(World& w, const SpawnerOptions& o, const Battlefield& field, Controller& c, Hud& hud, EndScreens& ends);

}  // namespace content
}  // namespace ft
