/*
 * Describes a level's ground as plain data, then turns that data into objects. The Add helpers
 * only append boxes to the options, so a caller can combine them and edit the lists before
 * BuildBattlefield puts anything in the world. That last step also tells the navigation mesh which
 * layers count as geometry, and makes the barrels and the two groups of spawn points. The ground's
 * top is at y 0, with north along +z and east along +x.
 */
#include "content/kit/Battlefield.h"

#include <cmath>

#include "combat/explosives/ExplosiveObject.h"
#include "content/SceneKit.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/Layers.h"

namespace ft::content {

namespace {
// Unit vectors with exact zeros: the stairs and building code compares x with 0 to learn which
// axis it works along.
Vector3 Direction(Side s) {
    switch (s) {
        case Side::North: return {0, 0, 1};
        case Side::South: return {0, 0, -1};
        case Side::East: return {1, 0, 0};
        case Side::West: return {-1, 0, 0};
    }
    return {0, 0, 1};
}
// Two rises stay within a soldier's climb (0.4 m): the navigation mesh judges a step by the
// steps on both sides of it, and a tread may come out one cell deep. The player's knee-high
// wall probe (0.5 m) passes them easily.
constexpr float kMaxRise = 0.18f;
constexpr float kTread = 0.3f;
// Rounds up so that a rise stays within kMaxRise, and gives at least one step. The small
// subtraction stops float error from adding a step when the height is an exact multiple, such as
// 0.9 for five steps. A height of 4 gives 22.2, hence 23 steps of about 0.174.
int StepsFor(float height) { return std::max(1, static_cast<int>(std::ceil(height / kMaxRise - 1e-4f))); }
}  // namespace

void AddGroundAndPerimeter(BattlefieldOptions& o, const std::string& ground, const std::string& wall, float size,
                           float wallHeight) {
    // For size 110 the walls are centred 52 from the middle and are 104 long, so neighbours
    // overlap at the corners and leave no gap. The size must be well above 6, or there is no room
    // left between them.
    const float edge = size / 2 - 3;  // the wall stands a little inside the ground's edge
    const float y = wallHeight / 2, len = 2 * edge;
    o.solids.push_back({ground, {0, -0.5f, 0}, {size, 1, size}});
    o.solids.push_back({wall + "North", {0, y, edge}, {len, wallHeight, 1}});
    o.solids.push_back({wall + "South", {0, y, -edge}, {len, wallHeight, 1}});
    o.solids.push_back({wall + "East", {edge, y, 0}, {1, wallHeight, len}});
    o.solids.push_back({wall + "West", {-edge, y, 0}, {1, wallHeight, len}});
}

// Three equal boxes across the southern half, at the same spots as the yard's first three crates.
// Each is raised by half its height to stand on the ground.
void AddFrontLine(BattlefieldOptions& o, const std::string& name, Vector3 size) {
    int n = 0;
    for (Vector3 at : {Vector3{-14, 0, -26}, Vector3{0, 0, -24}, Vector3{14, 0, -26}})
        o.solids.push_back({name + std::to_string(++n), {at.x, size.y / 2, at.z}, size});
}

// Uses only x and z of the end points: the wall always starts at y 0, and a caller that wants it
// higher must lift it afterwards.
void AddWall(BattlefieldOptions& o, const std::string& name, Vector3 from, Vector3 to, float height, float thickness) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    const Vector3 mid{(from.x + to.x) / 2, height / 2, (from.z + to.z) / 2};
    // Walls along an axis get a box sized to fit and no yaw. A slanted one is built along z and
    // then turned about y, so equal dx and dz give 45 degrees.
    if (std::fabs(dx) < 1e-4f)
        o.solids.push_back({name, mid, {thickness, height, len}});
    else if (std::fabs(dz) < 1e-4f)
        o.solids.push_back({name, mid, {len, height, thickness}});
    else
        o.solids.push_back({name, mid, {thickness, height, len}, std::atan2(dx, dz) * 57.2957795f});
}

Vector3 AddStairs(BattlefieldOptions& o, const std::string& name, Vector3 landing, Side up, float height, float width) {
    const int steps = StepsFor(height);
    // Sharing the height out evenly brings the last step level with the landing.
    const float rise = height / static_cast<float>(steps);
    const Vector3 dir = Direction(up);
    const Vector3 foot{landing.x - dir.x * kTread * static_cast<float>(steps), 0,
                       landing.z - dir.z * kTread * static_cast<float>(steps)};
    const bool alongZ = dir.x == 0;
    for (int i = 0; i < steps; ++i) {
        // Each step is a block standing on the ground, so the flight has no hollow under it.
        const float top = rise * static_cast<float>(i + 1);
        // The half tread centres each block, so the first one begins at the foot and the last one
        // ends at the landing.
        const Vector3 at = foot + dir * (kTread * (static_cast<float>(i) + 0.5f));
        const Vector3 size = alongZ ? Vector3{width, top, kTread} : Vector3{kTread, top, width};
        o.solids.push_back({name + "Step" + std::to_string(i + 1), {at.x, top / 2, at.z}, size});
    }
    return foot;
}

// Adds a solid block standing on the ground, with optional outside stairs and a roof parapet, and
// returns the middle of the roof. The centre's y is ignored.
Vector3 AddBuilding(BattlefieldOptions& o, const BuildingSpec& b) {
    const float h = b.size.y, hx = b.size.x / 2, hz = b.size.z / 2;
    o.solids.push_back({b.name, {b.center.x, h / 2, b.center.z}, b.size});
    const Vector3 out = Direction(b.stairSide);
    const bool alongZ = out.x == 0;  // the stairs' face runs along x
    const float stairWidth = 2.4f;
    // Set only when there are stairs; the parapet code reads it only for the side that has them.
    Vector3 stairMid;  // where the flight meets the face
    if (b.stairs) {
        const Vector3 face{b.center.x + out.x * hx, 0, b.center.z + out.z * hz};
        stairMid = face + (alongZ ? Vector3{b.stairShift, 0, 0} : Vector3{0, 0, b.stairShift});
        // The flight stands outside the face and climbs towards it, so its direction is opposite
        // to the side it is on.
        Side in = b.stairSide == Side::North   ? Side::South
                  : b.stairSide == Side::South ? Side::North
                  : b.stairSide == Side::East  ? Side::West
                                               : Side::East;
        AddStairs(o, b.name + "Stairs", stairMid, in, h, stairWidth);
    }
    // The parapet pieces must be the last solids added, because the lifting loop walks back from
    // the end of the list and stops at the first name that is not one of them.
    if (b.parapet) {
        const float ph = 0.9f, pt = 0.3f, y = h;
        auto edge = [&](const std::string& side, Vector3 a, Vector3 c, bool gapHere) {
            if (!gapHere) {
                AddWall(o, b.name + "Parapet" + side, a, c, ph, pt);
                return;
            }
            // Split round the stairs' landing: the flight comes up through the gap.
            const Vector3 along = (c - a).normalized();
            // Projecting onto the edge drops the small offset between the outer face and the
            // parapet's middle line. On an edge 8 long with central stairs, at is 4 and gap is
            // 1.6, which leaves pieces from 0 to 2.4 and from 5.6 to 8.
            const float at = Vector3::Dot(stairMid - a, along), gap = stairWidth / 2 + 0.4f;
            const float len = Vector3::Distance(a, c);
            // A remnant of 0.3 or less is left out, as happens when the stairs are shifted close
            // to a corner.
            if (at - gap > 0.3f) AddWall(o, b.name + "Parapet" + side + "A", a, a + along * (at - gap), ph, pt);
            if (len - (at + gap) > 0.3f) AddWall(o, b.name + "Parapet" + side + "B", a + along * (at + gap), c, ph, pt);
        };
        // Half a thickness inwards, so the parapet's outer side is flush with the building. North
        // and south run the full width; east and west are shortened by pt at both ends to meet
        // them without overlap.
        const float ix = hx - pt / 2, iz = hz - pt / 2, x = b.center.x, z = b.center.z;
        edge("North", {x - hx, 0, z + iz}, {x + hx, 0, z + iz}, b.stairs && b.stairSide == Side::North);
        edge("South", {x - hx, 0, z - iz}, {x + hx, 0, z - iz}, b.stairs && b.stairSide == Side::South);
        edge("East", {x + ix, 0, z - hz + pt}, {x + ix, 0, z + hz - pt}, b.stairs && b.stairSide == Side::East);
        edge("West", {x - ix, 0, z - hz + pt}, {x - ix, 0, z + hz - pt}, b.stairs && b.stairSide == Side::West);
        // AddWall stands walls on the ground; lift this building's parapets onto its roof.
        for (auto it = o.solids.rbegin(); it != o.solids.rend() && it->name.rfind(b.name + "Parapet", 0) == 0; ++it)
            it->center.y += y;
    }
    return {b.center.x, h, b.center.z};
}

BattlefieldOptions WarZoneYard() {
    BattlefieldOptions o;
    AddGroundAndPerimeter(o, "Ground", "Wall", 110, 4);
    // These are centres: y is half the crates' height of 1.2, so a change of height needs a new y
    // as well. The barrels below follow the same rule with their 1.2 high collider.
    const Vector3 crates[] = {{-14, 0.6f, -26}, {0, 0.6f, -24}, {14, 0.6f, -26}, {-24, 0.6f, -8}, {24, 0.6f, -8},
                              {-8, 0.6f, 4},    {8, 0.6f, 4},   {-20, 0.6f, 18}, {20, 0.6f, 18},  {0, 0.6f, 22}};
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

// A bare 200 by 200 floor with no perimeter wall or cover, just the spawn points the caller hands
// in.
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
        layers::kDefaultRayMask &
        ~(layers::Bit(layers::kPlayer) | layers::Bit(layers::kPlayerParts) | layers::Bit(layers::kSoldier));
    for (const SolidSpec& s : o.solids) {
        GameObject& solid = SolidBox(w, s.name, s.center, s.size, &env);
        if (s.yaw != 0) solid.transform().SetLocalRotation(Quaternion::Euler(0, s.yaw, 0));
    }

    int n = 0;
    for (Vector3 b : o.barrels) {
        GameObject& barrel = w.CreateObject("ExplosiveBarrel" + std::to_string(++n), &env);
        barrel.transform().SetLocalPosition(b);
        auto& col = barrel.AddComponent<CapsuleCollider>();
        col.radius = 0.4f;
        col.height = 1.2f;
        auto& body = barrel.AddComponent<Rigidbody>();
        body.mass = 30.0f;
        auto& ex = barrel.AddComponent<ExplosiveObject>();
        ex.isGrenade = false;
        ex.isExplodebleObj = true;
        // Current and initial hit points are set together, so a barrel starts at full strength
        // whatever the options say.
        ex.hitPoints = ex.initialHitPoints = o.barrelHitPoints;
        Speaker(barrel, MakeClip("barrel_blast", 1.8f));
        f.barrels.push_back(&ex);
    }

    f.playerSpawns = &w.CreateObject("PlayerSpawnPoints");
    // The count restarts for each group, so names begin at 1 in both.
    n = 0;
    for (Vector3 p : o.playerSpawns) Marker(w, "PlayerSpawn" + std::to_string(++n), p, f.playerSpawns);
    // Made even when the list is empty, as in team deathmatch, which clears it, so the pointer is
    // always set.
    f.enemySpawns = &w.CreateObject("EnemySpawnPoints");
    n = 0;
    for (Vector3 p : o.enemySpawns) {
        GameObject& sp = Marker(w, "EnemySpawn" + std::to_string(++n), p, f.enemySpawns);
        // Unlike the player's points, these carry a trigger on a layer of their own: physics
        // queries can pick them out, yet they block nobody.
        sp.layer = layers::kSpawnPoint;
        auto& trigger = sp.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.5f;
    }
    return f;
}

}  // namespace ft::content
