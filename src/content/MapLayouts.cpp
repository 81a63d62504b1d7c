#include "content/MapLayouts.h"

#include <string>

namespace ft::content {

namespace {
// The kit's player end: three spawns by the south wall.
const std::vector<Vector3> kPlayerEnd = {{-10, 0, -42}, {0, 0, -44}, {10, 0, -42}};

void Boxes(BattlefieldOptions& o, const std::string& name, Vector3 size, std::initializer_list<Vector3> at) {
    int n = 0;
    for (Vector3 p : at) o.solids.push_back({name + std::to_string(++n), {p.x, p.y + size.y / 2, p.z}, size});
}
}  // namespace

BattlefieldOptions WarZoneOutskirts() {
    BattlefieldOptions o;
    AddGroundAndPerimeter(o, "Ground", "ConcreteWall", 110, 4);
    AddFrontLine(o, "Sandbags", {3.0f, 1.1f, 1.0f});
    AddBuilding(o, {"ConcreteDepot", {-26, 0, 22}, {16, 4, 10}, true, true, Side::South, 4});
    AddBuilding(o, {"ConcreteOffice", {26, 0, 26}, {12, 5, 10}, true, true, Side::West, 0});
    // Shelled houses on both flanks: corners of wall still standing.
    AddWall(o, "RuinWall1", {-38, 0, -6}, {-28, 0, -6}, 2.2f);
    AddWall(o, "RuinWall2", {-38, 0, -6}, {-38, 0, 3}, 2.2f);
    AddWall(o, "RuinWall3", {-24, 0, 4}, {-18, 0, 10}, 1.4f);
    AddWall(o, "RuinWall4", {28, 0, -4}, {38, 0, -4}, 2.2f);
    AddWall(o, "RuinWall5", {38, 0, -4}, {38, 0, 5}, 2.2f);
    AddWall(o, "RuinWall6", {18, 0, 6}, {22, 0, 12}, 1.4f);
    Boxes(o, "Crate", {2.4f, 1.2f, 1.2f}, {{-8, 0, 6}, {8, 0, 8}, {0, 0, 16}, {-24, 0, -12}, {24, 0, -14}, {-40, 0, 34}});
    // The convoy that did not make it out.
    o.solids.push_back({"MetalTruck1", {-10, 1.1f, 30}, {2.6f, 2.2f, 6}});
    o.solids.push_back({"MetalTruck2", {10, 1.1f, 34}, {2.6f, 2.2f, 6}, 20});
    o.solids.push_back({"MetalTruck3", {0, 1.1f, 41}, {6, 2.2f, 2.6f}});
    o.barrels = {{-20, 0.6f, 2}, {18, 0.6f, 16}, {-4, 0.6f, 32}, {32, 0.6f, 10}};
    o.playerSpawns = kPlayerEnd;
    // Soldiers come in on foot behind the depot and the office and find the roofs themselves.
    o.enemySpawns = {{-40, 0, 44}, {-16, 0, 46}, {16, 0, 46}, {40, 0, 44}, {-45, 0, 8}, {45, 0, 12}, {-26, 0, 32}, {26, 0, 36}};
    return o;
}

BattlefieldOptions ArabianCity() {
    BattlefieldOptions o;
    AddGroundAndPerimeter(o, "SandFloor", "SandstoneWall", 110, 5);
    AddFrontLine(o, "RockTrough", {2.6f, 1.1f, 1.2f});
    // The houses either side of the market street, alleys between them.
    AddBuilding(o, {"HouseWallW1", {-18, 0, 2}, {12, 4, 12}, true, true, Side::East, -3});
    AddBuilding(o, {"HouseWallW2", {-18, 0, 18}, {12, 6, 12}});
    AddBuilding(o, {"HouseWallW3", {-18, 0, 35}, {12, 4, 14}, true, true, Side::East, 0});
    AddBuilding(o, {"HouseWallE1", {18, 0, 6}, {12, 5, 12}, true, true, Side::West, 2});
    AddBuilding(o, {"HouseWallE2", {18, 0, 22}, {12, 4, 12}});
    AddBuilding(o, {"HouseWallE3", {18, 0, 38}, {12, 6, 12}, true, true, Side::West, 0});
    // Courtyards behind the rows, each walled with a gate to the south and one to the street.
    for (float s : {-1.0f, 1.0f}) {
        const std::string side = s < 0 ? "W" : "E";
        AddWall(o, "CourtyardWall" + side + "1", {s * 51, 0, -4}, {s * 40, 0, -4}, 3);
        AddWall(o, "CourtyardWall" + side + "2", {s * 35, 0, -4}, {s * 28, 0, -4}, 3);
        AddWall(o, "CourtyardWall" + side + "3", {s * 28, 0, -4}, {s * 28, 0, 8}, 3);
        AddWall(o, "CourtyardWall" + side + "4", {s * 28, 0, 13}, {s * 28, 0, 26}, 3);
        AddWall(o, "CourtyardWall" + side + "5", {s * 51, 0, 26}, {s * 40, 0, 26}, 3);
        AddWall(o, "CourtyardWall" + side + "6", {s * 35, 0, 26}, {s * 28, 0, 26}, 3);
    }
    o.solids.push_back({"RockFountain", {-40, 0.5f, 11}, {4, 1, 4}});
    o.solids.push_back({"WoodCart", {40, 0.6f, 10}, {2, 1.2f, 3.5f}});
    // Market stalls down the street, staggered so the street is never one clean lane.
    Boxes(o, "WoodStall", {3, 1.1f, 1.6f}, {{-5, 0, 6}, {6, 0, 14}, {-6, 0, 22}, {5, 0, 30}, {-3, 0, 38}});
    o.solids.push_back({"RockWell", {4, 0.6f, 44}, {2.4f, 1.2f, 2.4f}});
    // The open ground at the south end, a hut on each flank.
    Boxes(o, "RockTrough", {2.6f, 1.1f, 1.2f}, {{-30, 0, -16}, {30, 0, -14}});  // after the front line's three
    AddBuilding(o, {"HutW", {-40, 0, -30}, {8, 3, 8}, true, true, Side::North, 0});
    AddBuilding(o, {"HutE", {40, 0, -28}, {8, 3, 8}});
    o.barrels = {{-9, 0.6f, 12}, {9, 0.6f, 26}, {-42, 0.6f, 18}, {42, 0.6f, 2}};
    o.playerSpawns = kPlayerEnd;
    o.enemySpawns = {
        {0, 0, 47},  {-8, 0, 44},  {8, 0, 46},  {-40, 0, 46}, {40, 0, 46}, {-40, 0, 20},
        {40, 0, 18}, {-18, 0, 10}, {18, 0, 14}, {-18, 0, 26}, {18, 0, 30}};  // the street's far end, courtyards, alleys
    return o;
}

BattlefieldOptions ChinaTown() {
    BattlefieldOptions o;
    AddGroundAndPerimeter(o, "RockPaving", "BrickWall", 110, 5);
    AddFrontLine(o, "MarketCrate");
    // Shophouse blocks: a north-south alley between the pairs, a wide lane between the rows.
    AddBuilding(o, {"ShophouseW1", {-32, 0, -8}, {10, 5, 8}});
    AddBuilding(o, {"ShophouseW2", {-19, 0, -8}, {10, 4, 8}, true, true, Side::North, 0});
    AddBuilding(o, {"ShophouseW3", {-32, 0, 10}, {10, 4, 8}});
    AddBuilding(o, {"ShophouseW4", {-19, 0, 10}, {10, 5, 8}, true, true, Side::North, 0});
    AddBuilding(o, {"ShophouseE1", {32, 0, -8}, {10, 4, 8}});
    AddBuilding(o, {"ShophouseE2", {19, 0, -8}, {10, 5, 8}, true, true, Side::North, 0});
    AddBuilding(o, {"ShophouseE3", {32, 0, 10}, {10, 5, 8}, true, true, Side::South, 0});
    AddBuilding(o, {"ShophouseE4", {19, 0, 10}, {10, 4, 8}});
    AddBuilding(o, {"ShophouseW5", {-40, 0, 36}, {10, 5, 12}, true, true, Side::South, 0});
    AddBuilding(o, {"ShophouseE5", {40, 0, 36}, {10, 4, 12}});
    // The market square between the blocks.
    Boxes(o, "WoodStall", {3, 1.1f, 1.6f}, {{-7, 0, 3}, {7, 0, 3}, {-7, 0, 10}, {7, 0, 10}, {0, 0, 15}});
    // The temple yard: walls with a gate, the hall on its terrace, two stone lions at the gate.
    AddWall(o, "TempleWallW", {-24, 0, 24}, {-6, 0, 24}, 2.5f);
    AddWall(o, "TempleWallE", {6, 0, 24}, {24, 0, 24}, 2.5f);
    AddWall(o, "TempleWallSideW", {-24, 0, 24}, {-24, 0, 51}, 2.5f);
    AddWall(o, "TempleWallSideE", {24, 0, 24}, {24, 0, 51}, 2.5f);
    o.solids.push_back({"RedGatePillarW", {-5.5f, 2.5f, 24}, {1, 5, 1}});
    o.solids.push_back({"RedGatePillarE", {5.5f, 2.5f, 24}, {1, 5, 1}});
    o.solids.push_back({"RedGateBeam", {0, 5.3f, 24}, {13, 0.6f, 1.2f}});
    Boxes(o, "RockLion", {1.2f, 1.2f, 1.6f}, {{-3.5f, 0, 21}, {3.5f, 0, 21}});
    o.solids.push_back({"TempleTerrace", {0, 0.6f, 38}, {30, 1.2f, 16}});
    AddStairs(o, "TerraceStairsFront", {0, 0, 30}, Side::North, 1.2f, 6);
    AddStairs(o, "TerraceStairsEast", {15, 0, 36}, Side::West, 1.2f, 3);
    AddStairs(o, "TerraceStairsWest", {-15, 0, 36}, Side::East, 1.2f, 3);
    o.solids.push_back({"TempleRedHall", {0, 1.2f + 2.5f, 42}, {14, 5, 7}});
    o.solids.push_back({"TempleRedRoof", {0, 1.2f + 5.3f, 42}, {17, 0.6f, 9}});
    Boxes(o, "RockCenser", {1.4f, 1.0f, 1.4f}, {{-6, 1.2f, 34}, {6, 1.2f, 34}});
    Boxes(o, "MarketCrate", {2.4f, 1.2f, 1.2f}, {{-30, 0, -26}, {30, 0, -24}, {-42, 0, 20}});  // after the front line's three
    o.barrels = {{-10, 0.6f, 19}, {10, 0.6f, 19}, {-30, 0.6f, 21}, {30, 0.6f, -18}};
    o.playerSpawns = kPlayerEnd;
    o.enemySpawns = {{-12, 0, 28},   {12, 0, 28},  {-19, 0, 40}, {19, 0, 40},  {0, 1.2f, 33}, {-25.5f, 0, -8},
                     {25.5f, 0, -8}, {-40, 0, 47}, {40, 0, 47},  {-44, 0, 22}, {44, 0, 22}};
    return o;
}

BattlefieldOptions HillOutpost() {
    BattlefieldOptions o;
    AddGroundAndPerimeter(o, "GrassField", "RockWall", 110, 4);
    AddFrontLine(o, "Sandbags", {3.0f, 1.1f, 1.0f});
    AddBuilding(o, {"ConcreteBunker1", {-24, 0, 8}, {10, 3, 8}, true, true, Side::South, 2});
    AddBuilding(o, {"ConcreteBunker2", {24, 0, 14}, {10, 3, 8}, true, true, Side::West, 0});
    AddBuilding(o, {"WoodTower", {0, 0, 32}, {5, 6, 5}, true, true, Side::South, 0});
    Boxes(o, "TreeTrunk", {1, 5, 1}, {{-36, 0, -10}, {34, 0, -18}, {-18, 0, 26}, {16, 0, 40}, {-42, 0, 40}});
    Boxes(o, "RockPile", {3, 1.4f, 2}, {{-10, 0, 12}, {12, 0, 4}, {-38, 0, 28}, {38, 0, 36}, {-28, 0, -20}, {28, 0, -8}});
    o.barrels = {{-16, 0.6f, 18}, {20, 0.6f, 26}, {-6, 0.6f, 40}};
    o.playerSpawns = kPlayerEnd;
    // The far half only: the outpost's front line faces them, as in the story maps.
    o.enemySpawns = {{-30, 0, 46}, {0, 0, 46}, {30, 0, 46}, {-46, 0, 36}, {-46, 0, 20}, {46, 0, 38}, {46, 0, 26}, {0, 6, 32}};
    return o;
}

BattlefieldOptions StoryBattlefield(int map, int levelIndex) {
    switch (map) {
        case 0: return levelIndex >= 14 ? WarZoneOutskirts() : WarZoneYard();
        case 1: return ArabianCity();
        case 3: return ChinaTown();
        default: return WarZoneYard();
    }
}

AnimalsOptions StoryAnimals(int map) {
    AnimalsOptions o;
    switch (map) {
        case 0: return YardAnimals();
        case 1:
            // Goats graze the open ground between the huts and the courtyards; the camel waits by
            // the cart in the east courtyard; a villager shelters behind the east hut.
            o.animals = {
                {"GoatWest",
                 AnimalKind::Wandering,
                 {-34, 0, -20},
                 {{-48, 0, -38}, {-34, 0, -20}, {-48, 0, -12}, {-24, 0, -36}}},
                {"GoatEast", AnimalKind::Wandering, {34, 0, -20}, {{48, 0, -38}, {34, 0, -20}, {48, 0, -10}, {24, 0, -36}}},
                {"Camel", AnimalKind::Idle, {38, 0, 5}, {}},
                {"Villager", AnimalKind::Civilian, {40, 0, -37}, {}},
            };
            break;
        case 3:
            // No camels in the town: a goat loose on the south lanes, a stallholder hiding by the
            // market and a townsman in the east lane.
            o.animals = {
                {"GoatWest",
                 AnimalKind::Wandering,
                 {-40, 0, -18},
                 {{-44, 0, -36}, {-40, 0, -18}, {-48, 0, -28}, {-22, 0, -18}}},
                {"Villager", AnimalKind::Civilian, {-11, 0, 5}, {}},
                {"Townsman", AnimalKind::Civilian, {44, 0, 1}, {}},
            };
            break;
        default: break;
    }
    return o;
}

}  // namespace ft::content
