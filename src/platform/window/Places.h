// The look of each battlefield: its light and air, what its surfaces are made of, which models
// stand in for its solids, and the scenery that dresses it. All of it is presentation: the
// window reads the world's solids by name and draws them; nothing here is seen by play.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace ft {
class World;
namespace window {

// A surface drawn on a box: a tileable texture set (assets/textures/NAME.png and NAME_n.png),
// tinted, at `tile` metres per repeat.
struct Surface {
    std::string texture;
    Color tint;
    float tile = 2.0f;
    float roughness = 0.9f;
};

enum class Fit {
    Stretch,  // the model's bounds fill the solid's box
    Footprint,  // scaled to the box's width and depth; height in proportion (may rise above it)
    Standing,  // its own size, standing on the box's floor, turned with it
};

// What a solid is drawn as, by the first rule whose key is in its name.
struct SolidLook {
    std::string key;
    std::string model;  // empty: the box itself with `surface`
    Surface surface;
    Fit fit = Fit::Stretch;
    bool keepBox = false;  // the box is drawn too (a model dressing it rather than replacing it)
};

// A visual-only model in the place (beyond the walls, against them, overhead).
struct Dressing {
    std::string model;
    Vector3 position;
    float yaw = 0;  // degrees about +Y
    float scale = 1;
    Color tint{1, 1, 1, 1};
};

struct Place {
    std::string name;
    float sunElevation = 45, sunAzimuth = 240;  // degrees; azimuth from +Z (north) toward +X (east)
    Color sun{1, 0.95f, 0.84f}, skyTop, skyHorizon, fog;
    float sunIntensity = 3.0f;
    float fogStart = 60, fogEnd = 220;
    Color groundBounce;  // ambient from below
    Surface ground;  // the far ground beyond the battlefield too
    std::vector<SolidLook> looks;
    Surface fallback;
    std::vector<Dressing> dressing;
    std::vector<std::string> scenery;  // distant models (hills, skyline): drawn lightly fogged
    float clouds = 0.5f;  // sky cover 0..1
    float exposure = 1.0f;
};

// The place of the world's current scene (by its name); menus get the yard's backdrop.
const Place& PlaceFor(const World& world);
const Place& PlaceNamed(const std::string& name);  // "yard", "outskirts", ... ; the yard when unknown
const std::vector<std::string>& PlaceNames();
// The look of a solid named `name` in `place`.
const SolidLook& LookFor(const Place& place, const std::string& name);
// Every model a place draws, to load ahead.
std::vector<std::string> ModelsOf(const Place& place);

// #RRGGBB as a linear colour.
Color Hex(const char* rrggbb);

}  // namespace window
}  // namespace ft
