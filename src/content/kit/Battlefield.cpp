#include "content/kit/Battlefield.h"

#include "combat/ExplosiveObject.h"
#include "content/SceneKit.h"
#include "platform/framework/Layers.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace ft::content {

BattlefieldOptions WarZoneYard() {
    BattlefieldOptions o;
    o.solids = {{"Ground", {0, -0.5f, 0}, {110, 1, 110}},   {"WallNorth", {0, 2, 52}, {104, 4, 1}},
                {"WallSouth", {0, 2, -52}, {104, 4, 1}},   {"WallEast", {52, 2, 0}, {1, 4, 104}},
                {"WallWest", {-52, 2, 0}, {1, 4, 104}}};
    const Vector3 crates[] = {{-14, 0.6f, -26}, {0, 0.6f, -24}, {14, 0.6f, -26}, {-24, 0.6f, -8}, {24, 0.6f, -8},
                              {-8, 0.6f, 4},    {8, 0.6f, 4},   {-20, 0.6f, 18}, {20, 0.6f, 18}, {0, 0.6f, 22}};
    int n = 0;
    for (Vector3 c : crates) o.solids.push_back({"Crate" + std::to_string(++n), c, {2.4f, 1.2f, 1.2f}});
    o.solids.push_back({"ShedWest", {-34, 2, 6}, {8, 4, 6}});
    o.solids.push_back({"ShedEast", {34, 2, 6}, {8, 4, 6}});
    o.barrels = {{-5, 0.6f, -10}, {6, 0.6f, 12}, {-18, 0.6f, 26}, {18, 0.6f, 28}};
    o.playerSpawns = {{-10, 0, -42}, {0, 0, -44}, {10, 0, -42}};
    // Enemies enter from the far half, always more than the spawner's threshold from the player.
    o.enemySpawns = {{-40, 0, 40}, {-20, 0, 44}, {0, 0, 46}, {20, 0, 44}, {40, 0, 40}, {-44, 0, 20}, {44, 0, 20}};
    return o;
}

BattlefieldOptions OpenGround(std::vector<Vector3> playerSpawns, std::vector<Vector3> enemySpawns) {
    BattlefieldOptions o;
    o.solids = {{"Ground", {0, -0.5f, 0}, {200, 1, 200}}};
    o.playerSpawns = std::move(playerSpawns);
    o.enemySpawns = std::move(enemySpawns);
    return o;
}

Battlefield BuildBattlefield(World& w, const BattlefieldOptions& o) {
    Battlefield f;
    GameObject& env = w.CreateObject(o.rootName);
    f.root = &env;
    // Soldiers walk on the yard's solids; the player's and soldiers' own bodies are no ground.
    w.System<NavMesh>().geometryLayers =
        layers::kDefaultRayMask & ~(layers::Bit(layers::kPlayer) | layers::Bit(layers::kPlayerParts) | layers::Bit(layers::kSoldier));
    for (const SolidSpec& s : o.solids) SolidBox(w, s.name, s.center, s.size, &env);

    int n = 0;
    for (Vector3 b : o.barrels) {
        GameObject& barrel = w.CreateObject("ExplosiveBarrel" + std::to_string(++n), &env);
        barrel.transform().localPosition = b;
        auto& col = barrel.AddComponent<CapsuleCollider>();
        col.radius = 0.4f;
        col.height = 1.2f;
        auto& body = barrel.AddComponent<Rigidbody>();
        body.mass = 30.0f;
        auto& ex = barrel.AddComponent<ExplosiveObject>();
        ex.isGrenade = false;
        ex.isExplodebleObj = true;
        ex.hitPoints = ex.initialHitPoints = o.barrelHitPoints;
        Speaker(barrel, MakeClip("barrel_blast", 1.8f));
        f.barrels.push_back(&ex);
    }

    f.playerSpawns = &w.CreateObject("PlayerSpawnPoints");
    n = 0;
    for (Vector3 p : o.playerSpawns) Marker(w, "PlayerSpawn" + std::to_string(++n), p, f.playerSpawns);
    f.enemySpawns = &w.CreateObject("EnemySpawnPoints");
    n = 0;
    for (Vector3 p : o.enemySpawns) {
        GameObject& sp = Marker(w, "EnemySpawn" + std::to_string(++n), p, f.enemySpawns);
        sp.layer = layers::kSpawnPoint;
        auto& trigger = sp.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.5f;
    }
    return f;
}

}  // namespace ft::content
