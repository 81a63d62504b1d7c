/*
 * Builds the look of the game's places as plain data: sun, sky, fog, ground, the surface or model
 * each solid wears, and the props standing about. One function per place fills a Place through the
 * small helpers, Build files the results by name, and All keeps that map until the program ends.
 * PlaceFor turns the active scene's name into a Place by way of PlaceNamed; the caller can then
 * pass that Place to LookFor with a solid's name, or to ModelsOf for its model files. Nothing is
 * loaded or drawn here. Scatter is seeded, so a place comes out the same on every run.
 */
#include "platform/window/Places.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/engine/World.h"

namespace ft::window {

// Turns "#RRGGBB" (the # may be left out, letters in either case) into a linear colour with alpha
// 1. Exactly six hex digits must follow: neither length nor characters are checked.
Color Hex(const char* s) {
    auto nib = [](char c) { return c >= 'a' ? c - 'a' + 10 : c >= 'A' ? c - 'A' + 10 : c - '0'; };
    if (*s == '#') ++s;
    // Undoes the sRGB curve, since colours are written as a paint program shows them but lighting
    // needs linear values. For "#4F86C6" the red pair is 4 * 16 + 15 = 79, or 0.31 of full, which
    // becomes about 0.078.
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    float c[3];
    for (int i = 0; i < 3; ++i) c[i] = lin(static_cast<float>(nib(s[2 * i]) * 16 + nib(s[2 * i + 1])) / 255.0f);
    return {c[0], c[1], c[2], 1};
}

namespace {

// Only WireOnWalls reads this. The distances given to Ring and Towers are separate numbers chosen
// to lie beyond it, so moving the wall means going over those too.
constexpr float kWall = 52;  // the kit's perimeter wall stands this far from the middle

Surface S(const char* texture, const char* colour, float tile = 2.0f, float rough = 0.9f) {
    return {texture, Hex(colour), tile, rough};
}
// The empty model name is what marks a solid drawn as a plain surfaced box; ModelsOf skips such
// looks when it gathers files.
SolidLook Box(const char* key, Surface s) { return {key, "", std::move(s), Fit::Stretch, false}; }
SolidLook Model(const char* key, const char* model, Fit fit = Fit::Stretch, Surface s = {}) {
    return {key, model, std::move(s), fit, false};
}

// Props round the outside of the walls, `count` of them evenly, `from` metres out.
void Ring(Place& p, const char* model, int count, float from, float spread, float scale, unsigned seed,
          Color tint = {1, 1, 1, 1}) {
    // The seed alone fixes the whole sequence, so each ring has its own: editing one ring leaves
    // the others where they were, and two rings with equal seeds would draw the same numbers.
    unsigned s = seed;
    auto rnd = [&s] {
        // A linear congruential step that relies on unsigned wrap-around. The low bits of such a
        // generator are the weakest, so they are dropped; with a 32-bit unsigned the 24 left fit a
        // float exactly and give a value from 0 up to, but not including, 1.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    };
    // Each prop takes four draws in a fixed order: angle, distance, yaw, scale. Adding or
    // reordering a draw moves the props of every ring.
    for (int i = 0; i < count; ++i) {
        // The jitter is under 0.6 of a slot, so neighbours stay more than 0.4 of a slot apart.
        // With 10 props a slot is 36 degrees and the gap over 14.
        const float a = (static_cast<float>(i) + rnd() * 0.6f) / static_cast<float>(count) * 6.2831853f;
        // Out along the square of the walls, not a circle: the corners are as far as the sides.
        const float dx = std::sin(a), dz = std::cos(a);
        // Dividing by the larger component makes the farther of x and z equal the drawn distance.
        // At 45 degrees and distance 60 both components are 0.707, so k is about 84.9 and the prop
        // lands at (60, 60). The larger one is never below about 0.7, so the division cannot blow
        // up.
        const float k = (from + rnd() * spread) / std::max(std::fabs(dx), std::fabs(dz));
        // Braces evaluate left to right, which keeps the yaw draw ahead of the scale draw. Size
        // varies from 0.8 to 1.2 times `scale`.
        p.dressing.push_back({model, {dx * k, 0, dz * k}, rnd() * 360.0f, scale * (0.8f + 0.4f * rnd()), tint});
    }
}

// Coils of wire along the top of the far wall and the flanks (of height `h`), where the player
// looks; a few, as each coil is a few hundred triangles.
void WireOnWalls(Place& p, float h) {
    // Six coils, at x = -40, -24, -8, 8, 24 and 40. The steps are whole numbers, exact in a float,
    // so the end value is reached.
    for (float t = -40; t <= 40; t += 16) p.dressing.push_back({"wire.glb", {t, h, kWall}, 0, 1});
    // Four coils a side, from z = -20 to 40; the near stretch of the flanks stays bare.
    for (float t = -20; t <= 40; t += 20) {
        p.dressing.push_back({"wire.glb", {kWall, h, t}, 90, 1});
        p.dressing.push_back({"wire.glb", {-kWall, h, t}, 90, 1});
    }
}

void Towers(Place& p, const char* model, float out) {
    // The product of the signs gives diagonally opposite corners the same yaw: 45 where the signs
    // agree, -45 where they differ.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) p.dressing.push_back({model, {sx * out, 0, sz * out}, sx * sz * 45.0f, 1});
    // Three more stand in the far side and the flanks, 2 m further out than the corners; the near
    // side gets none.
    p.dressing.push_back({model, {0, 0, out + 2}, 0, 1});
    p.dressing.push_back({model, {-out - 2, 0, 4}, 90, 1});
    p.dressing.push_back({model, {out + 2, 0, 4}, -90, 1});
}

Place Yard() {
    Place p;
    p.name = "yard";
    // From the west: shadows fall across the player's view, beside the cover, where they read.
    p.sunElevation = 45, p.sunAzimuth = 270, p.sun = Hex("#FFF1D6");
    p.skyTop = Hex("#4F86C6"), p.skyHorizon = Hex("#CFE3F2"), p.fog = Hex("#CBD9E4");
    p.fogStart = 60, p.fogEnd = 220;
    p.ground = S("earth", "#837664", 3.0f);
    p.groundBounce = Hex("#6E604A");
    p.looks = {Model("Crate", "crate.glb"), Model("Shed", "container.glb", Fit::Stretch),
               Box("Wall", S("concrete", "#A39E92", 3.0f))};
    p.fallback = S("concrete", "#9A968C", 3.0f);
    WireOnWalls(p, 4);
    Towers(p, "watchtower.glb", 58);
    Ring(p, "container.glb", 10, 60, 8, 1, 11);
    // Runs after the container ring to undo its random scale, as containers come in one size, and
    // to reuse the random yaw as a coin toss between two paints. The model test spares the wire
    // and towers already in the list.
    for (auto& d : p.dressing)
        if (d.model == "container.glb") d.scale = 1, d.tint = (d.yaw > 180 ? Hex("#5B6B3A") : Hex("#9A4E2A"));
    Ring(p, "tent.glb", 12, 62, 20, 1.6f, 12);
    Ring(p, "pine.glb", 40, 75, 60, 1.3f, 13);
    p.scenery = {"hills.glb"};
    p.clouds = 0.45f;
    return p;
}

Place Outskirts() {
    Place p;
    p.name = "outskirts";
    p.sunElevation = 25, p.sunAzimuth = 255, p.sun = Hex("#FFD29A"), p.sunIntensity = 2.8f;
    p.skyTop = Hex("#3D5E93"), p.skyHorizon = Hex("#F2C48D"), p.fog = Hex("#E0C29A");
    p.fogStart = 50, p.fogEnd = 200;
    p.ground = S("earth", "#6E5B46", 3.0f);
    p.groundBounce = Hex("#5A4636");
    // LookFor takes the first key found inside a solid's name, so "ConcreteWall" has to come
    // before "Concrete" or it would never be reached.
    p.looks = {Model("Crate", "crate.glb"),
               Model("Sandbags", "sandbags.glb"),
               Model("MetalTruck", "truck.glb"),
               Box("RuinWall", S("bricks", "#7A6A60", 2.0f)),
               Box("ConcreteWall", S("concrete", "#7A746C", 3.0f)),
               Box("Concrete", S("concrete", "#8E887E", 3.0f))};
    p.fallback = S("concrete", "#7A746C", 3.0f);
    Ring(p, "rubble.glb", 30, 56, 10, 2.0f, 21);
    Ring(p, "truck.glb", 5, 60, 15, 1, 22);
    WireOnWalls(p, 4);
    p.scenery = {"skyline.glb", "hills.glb"};
    p.clouds = 0.55f;
    return p;
}

Place Arabian() {
    Place p;
    p.name = "arabian";
    p.sunElevation = 60, p.sunAzimuth = 235, p.sun = Hex("#FFF6E0"), p.sunIntensity = 3.2f;
    p.skyTop = Hex("#3F8ED8"), p.skyHorizon = Hex("#E9F1F7"), p.fog = Hex("#EADFC8");
    p.fogStart = 70, p.fogEnd = 250;
    p.ground = S("sand", "#D8B982", 4.0f);
    p.groundBounce = Hex("#B89A6A");
    // The numbered house walls precede the general "HouseWall", which catches the remaining
    // houses.
    p.looks = {Model("WoodStall", "stall.glb", Fit::Footprint),   Box("WoodCart", S("planks", "#7A5434", 1.5f)),
               Box("Rock", S("slabs", "#B8A88A", 2.0f)),          Box("SandstoneWall", S("plaster", "#D9C29A", 3.0f)),
               Box("Courtyard", S("plaster", "#DCC7A0", 3.0f)),   Box("HouseWallW2", S("plaster", "#E8D9BC", 3.0f)),
               Box("HouseWallE1", S("plaster", "#DDBF96", 3.0f)), Box("HouseWall", S("plaster", "#E6D3B0", 3.0f)),
               Box("Hut", S("plaster", "#CDB58E", 3.0f))};
    p.fallback = S("plaster", "#E6D3B0", 3.0f);
    // Awnings over the market street on the houses' street faces; arches over the courtyards' gates.
    for (float z : {2.0f, 18.0f, 35.0f}) p.dressing.push_back({"awning.glb", {-12, 0, z + 3}, 90, 1});
    // After the offsets this row stands at z = 3, 19 and 35 and the opposite one at 5, 21 and 38,
    // so the awnings are slightly staggered across the street.
    for (float z : {6.0f, 22.0f, 38.0f}) p.dressing.push_back({"awning.glb", {12, 0, z - 3}, -90, 1});
    // One pass per courtyard, mirrored in x: three arches and two palms each. Yaw is not mirrored.
    for (float s : {-1.0f, 1.0f}) {
        p.dressing.push_back({"arch.glb", {s * 37.5f, 0, -4}, 0, 1});
        p.dressing.push_back({"arch.glb", {s * 37.5f, 0, 26}, 0, 1});
        p.dressing.push_back({"arch.glb", {s * 28, 0, 10.5f}, 90, 1});
        p.dressing.push_back({"palm.glb", {s * 49, 0, 23}, 30, 1.1f});
        p.dressing.push_back({"palm.glb", {s * 31, 0, 1}, 120, 0.9f});
    }
    Ring(p, "palm.glb", 28, 56, 14, 1.2f, 31);
    p.scenery = {"skyline.glb", "hills.glb"};
    p.clouds = 0.2f;
    return p;
}

Place China() {
    Place p;
    p.name = "china";
    p.sunElevation = 35, p.sunAzimuth = 250, p.sun = Hex("#FFE8C8");
    p.skyTop = Hex("#5A7FB0"), p.skyHorizon = Hex("#E4DCCF"), p.fog = Hex("#D9CFC2");
    p.fogStart = 40, p.fogEnd = 180;
    p.ground = S("slabs", "#8A8580", 2.0f);
    p.groundBounce = Hex("#6A6058");
    // Order matters here: "TempleRedRoof" must precede "Red", "RockCenser" must precede "Rock",
    // and the numbered shophouses must precede "Shophouse".
    p.looks = {Model("MarketCrate", "crate.glb"),
               Model("WoodStall", "stall.glb", Fit::Footprint),
               Box("TempleRedRoof", S("rooftiles", "#3B4444", 1.5f)),
               Box("Red", S("plaster", "#B02A22", 3.0f, 0.6f)),
               Box("TempleWall", S("plaster", "#9E3A2E", 3.0f)),
               Box("TempleTerrace", S("slabs", "#9A948C", 2.0f)),
               Box("TerraceStairs", S("slabs", "#9A948C", 2.0f)),
               Box("RockCenser", S("metal", "#D4A23A", 1.0f, 0.4f)),
               Box("Rock", S("slabs", "#8E8A84", 1.0f)),
               Box("BrickWall", S("bricks", "#7E5646", 2.0f)),
               Box("ShophouseW1", S("plaster", "#CFC2B0", 3.0f)),
               Box("ShophouseE2", S("plaster", "#C9B8A0", 3.0f)),
               Box("ShophouseW4", S("bricks", "#8A6A5A", 2.0f)),
               Box("ShophouseE3", S("bricks", "#8A6A5A", 2.0f)),
               Box("Shophouse", S("plaster", "#D8CCB8", 3.0f))};
    p.fallback = S("plaster", "#D8CCB8", 3.0f);
    p.dressing.push_back({"gate_roof.glb", {0, 5.6f, 24}, 0, 1});
    // Lantern strings across the lane between the rows and over the market.
    for (float x : {-25.5f, 25.5f, -19.0f, 19.0f}) p.dressing.push_back({"lantern_string.glb", {x, 4.7f, 1}, 90, 0.9f});
    for (float z : {1.0f, 8.0f, 14.0f}) p.dressing.push_back({"lantern_string.glb", {0, 4.6f, z}, 0, 1.3f});
    // Eaves and shopfronts on the faces that look onto the lane.
    for (float x : {-32.0f, -19.0f, 32.0f, 19.0f}) {
        // Facing fronts at z = -4 and 6, turned towards each other by yaw 0 and 180; the lane's
        // middle is z = 1, where the lantern strings hang.
        p.dressing.push_back({"eave.glb", {x, 3.4f, -4}, 0, 1});
        p.dressing.push_back({"eave.glb", {x, 3.4f, 6}, 180, 1});
        p.dressing.push_back({"shopfront.glb", {x, 0, -4}, 0, 1});
        p.dressing.push_back({"shopfront.glb", {x, 0, 6}, 180, 1});
    }
    for (float x : {-6.0f, 6.0f}) p.dressing.push_back({"lantern.glb", {x, 4.6f, 23.2f}, 0, 1.2f});
    p.scenery = {"skyline.glb", "hills.glb"};
    p.clouds = 0.6f;
    return p;
}

Place Survival() {
    // Starts as a copy of the yard, so whatever is not set again below, such as the scenery and
    // the fallback surface, follows any change made to Yard.
    Place p = Yard();
    p.name = "survival";
    p.sunElevation = 15, p.sunAzimuth = 260, p.sun = Hex("#FFB27A"), p.sunIntensity = 2.4f;
    p.skyTop = Hex("#2B3560"), p.skyHorizon = Hex("#E88A5C"), p.fog = Hex("#A07A70");
    p.fogStart = 35, p.fogEnd = 160;
    p.ground = S("mud", "#4A4842", 3.0f, 0.5f);
    p.groundBounce = Hex("#3A3028");
    p.looks = {Model("Crate", "crate.glb"), Model("Shed", "container.glb"), Box("Wall", S("concrete", "#6A625A", 3.0f))};
    // Drops the props that came with the copy; otherwise the yard's tents, towers and containers
    // would stand among the new ones.
    p.dressing.clear();
    WireOnWalls(p, 4);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) p.dressing.push_back({"floodlight.glb", {sx * 55, 0, sz * 55}, sx * sz * 45, 1});
    for (float t : {-25.0f, 25.0f}) {
        p.dressing.push_back({"floodlight.glb", {t, 0, 56}, 180, 1});
        p.dressing.push_back({"floodlight.glb", {t, 0, -56}, 0, 1});
    }
    Ring(p, "rubble.glb", 24, 56, 12, 2.0f, 41);
    Ring(p, "pine.glb", 30, 80, 50, 1.4f, 42, Hex("#6A6A80"));
    p.clouds = 0.65f;
    p.exposure = 1.25f;
    return p;
}

Place Arena() {
    Place p;
    p.name = "arena";
    p.sunElevation = 50, p.sunAzimuth = 240, p.sun = Hex("#FFFFFF");
    p.skyTop = Hex("#4A7FC0"), p.skyHorizon = Hex("#D6E6F2"), p.fog = Hex("#D2DEE8");
    p.fogStart = 80, p.fogEnd = 260;
    p.ground = S("concrete", "#74746E", 4.0f, 0.7f);
    p.groundBounce = Hex("#7A7A74");
    // Cover in the two teams' paint: blue at the player's end, red at the far end.
    p.looks = {Box("Crate10", S("metal", "#C8382E", 1.0f, 0.5f)),      Box("Crate1", S("metal", "#2F6FD0", 1.0f, 0.5f)),
               Box("Crate2", S("metal", "#2F6FD0", 1.0f, 0.5f)),       Box("Crate3", S("metal", "#2F6FD0", 1.0f, 0.5f)),
               Box("Crate4", S("metal", "#D8D8D0", 1.0f, 0.5f)),       Box("Crate5", S("metal", "#D8D8D0", 1.0f, 0.5f)),
               Box("Crate", S("metal", "#C8382E", 1.0f, 0.5f)),        Box("ShedWest", S("metal", "#2F6FD0", 2.0f, 0.5f)),
               Box("ShedEast", S("metal", "#C8382E", 2.0f, 0.5f)),     Box("WallNorth", S("concrete", "#C8382E", 3.0f, 0.6f)),
               Box("WallSouth", S("concrete", "#2F6FD0", 3.0f, 0.6f)), Box("Wall", S("concrete", "#B8B8B0", 3.0f, 0.6f))};
    p.fallback = S("concrete", "#9C9C94", 3.0f);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) p.dressing.push_back({"floodlight.glb", {sx * 56, 0, sz * 56}, sx * sz * 45, 1});
    p.scenery = {"skyline.glb", "hills.glb"};
    p.clouds = 0.35f;
    return p;
}

Place Forest() {
    Place p;
    p.name = "forest";
    p.sunElevation = 40, p.sunAzimuth = 240, p.sun = Hex("#FFF0D0");
    p.skyTop = Hex("#5B8FC8"), p.skyHorizon = Hex("#D8E8E0"), p.fog = Hex("#B9CBB8");
    p.fogStart = 30, p.fogEnd = 150;
    p.ground = S("grass", "#5E7D3A", 3.0f);
    p.groundBounce = Hex("#4A5A30");
    p.looks = {Model("Sandbags", "sandbags.glb"),
               Model("TreeTrunk", "pine.glb", Fit::Standing),
               Model("RockPile", "rock.glb", Fit::Stretch),
               Box("RockWall", S("slabs", "#7E7A72", 2.0f)),
               Box("WoodTower", S("planks", "#6B4A2E", 1.5f)),
               Box("Concrete", S("concrete", "#8A8A80", 3.0f))};
    p.fallback = S("concrete", "#8A8A80", 3.0f);
    // Two bands that do not overlap: this one lies 56 to 96 m out, the next 100 to 180 m, measured
    // along the square.
    Ring(p, "pine.glb", 70, 56, 40, 1.5f, 51);
    Ring(p, "pine.glb", 40, 100, 80, 2.0f, 52);
    Ring(p, "rock.glb", 16, 57, 20, 1.5f, 53);
    Ring(p, "tent.glb", 6, 58, 6, 1.2f, 54, Hex("#B8A77E"));
    p.scenery = {"hills.glb"};
    p.clouds = 0.5f;
    return p;
}

// The menus' backdrop: a corner of the yard by a watchtower, seen from a slow circling camera.
Place Menu() {
    Place p = Yard();
    p.name = "menu";
    p.dressing.clear();
    p.dressing = {
        {"watchtower.glb", {-6, 0, 6}, 20, 1},   {"container.glb", {4, 0, 5}, 15, 1},     {"sandbags.glb", {0, 0, -3}, 0, 1},
        {"crate.glb", {-2.5f, 0, -1.5f}, 30, 1}, {"crate.glb", {-3.2f, 1, -1.2f}, 10, 1}, {"truck.glb", {8, 0, -4}, 110, 1},
        {"tent.glb", {-10, 0, -6}, 70, 1.4f},    {"barrel.glb", {2.5f, 0, 1}, 0, 1},      {"barrel.glb", {3.4f, 0, 1.4f}, 0, 1},
        {"wire.glb", {-1, 0, 10}, 0, 1},         {"wire.glb", {3, 0, 10}, 0, 1},          {"rubble.glb", {6, 0, 9}, 40, 1.5f}};
    // Fitted sizes for the stretched models (a crate is 1.2 m, a container 6 m long).
    for (auto& d : p.dressing) {
        // Overrides the scale of 1 given in the list. This comes before Ring so that only the
        // hand-placed props are touched.
        if (d.model == "crate.glb") d.scale = 1.2f;
        if (d.model == "container.glb") d.scale = 1;
    }
    // Starts at 30 m, well inside where the battlefields have their walls.
    Ring(p, "pine.glb", 30, 30, 40, 1.4f, 61);
    return p;
}

std::map<std::string, Place> Build() {
    std::map<std::string, Place> m;
    // The name is the key and a later place replaces an earlier one, so a place copied from Yard
    // must be renamed or it would take the yard's entry.
    for (Place p : {Yard(), Outskirts(), Arabian(), China(), Survival(), Arena(), Forest(), Menu()}) m[p.name] = p;
    return m;
}

const std::map<std::string, Place>& All() {
    // Built on the first call and never changed after, so references into the map stay good while
    // the program runs.
    static const std::map<std::string, Place> places = Build();
    return places;
}

}  // namespace

const Place& PlaceNamed(const std::string& name) {
    auto it = All().find(name);
    // An unknown name gets the yard; at() would throw if Build ever stopped providing it.
    return it == All().end() ? All().at("yard") : it->second;
}

const std::vector<std::string>& PlaceNames() {
    // Kept by hand beside Build: a new place has to be added to both, and a name only listed here
    // would show the yard.
    static const std::vector<std::string> names = {"yard",     "outskirts", "arabian", "china",
                                                   "survival", "arena",     "forest",  "menu"};
    return names;
}

const Place& PlaceFor(const World& world) {
    static const std::map<std::string, std::string> byScene = {
        {"GamePlayLevelBased", "yard"},   {"GamePlayLevelBased4", "outskirts"}, {"GamePlayLevelBased1", "arabian"},
        {"GamePlayLevelBased3", "china"}, {"GamePlayLevelBased2", "survival"},  {"TDM", "arena"},
        {"GamePlayFree", "forest"},
    };
    // A scene not in the table, such as a menu, gets the menu backdrop, unlike an unknown name in
    // PlaceNamed, which gets the yard.
    auto it = byScene.find(world.activeScene().name);
    return PlaceNamed(it == byScene.end() ? "menu" : it->second);
}

const SolidLook& LookFor(const Place& place, const std::string& name) {
    // Case-sensitive substring search, first hit wins. In the arena "Crate10" matches its own key,
    // "Crate1" the next, and "Crate7" falls through to "Crate".
    for (const SolidLook& l : place.looks)
        if (name.find(l.key) != std::string::npos) return l;
    // One slot per thread lets a reference be returned without a lifetime problem, but the next
    // unmatched name on that thread overwrites it. Copy the look if it must outlast another call.
    static thread_local SolidLook fallback;
    fallback = {"", "", place.fallback, Fit::Stretch, false};
    return fallback;
}

std::vector<std::string> ModelsOf(const Place& place) {
    // The set drops repeats, as with the yard's container, which is both a look and ten props, and
    // leaves the names sorted.
    std::set<std::string> names;
    for (const auto& l : place.looks)
        if (!l.model.empty()) names.insert(l.model);
    for (const auto& d : place.dressing) names.insert(d.model);
    for (const auto& s : place.scenery) names.insert(s);
    // Added for every place, although among the places only the menu's dressing names it.
    names.insert("barrel.glb");
    return {names.begin(), names.end()};
}

}  // namespace ft::window
