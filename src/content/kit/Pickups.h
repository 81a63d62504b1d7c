// Kit part: the level's pickups. A gun to walk into, a gun offered on a panel, a spot with one
// gun drawn from a short list, a health kit and a health injection, each a trigger the player
// walks into. The story maps place them along the first cover line, within reach of the start.
#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace ft {
class World;
class GameObject;
class WeaponPickInGame;
class WeaponPickInGame1;
class WeaponPick;
class healthpick;
class InjectionPick;
namespace content {

struct WeaponRig;

struct PickupsOptions {
    bool gun = true;  // walked into: taken at once
    Vector3 gunAt{-12, 0, -33};
    int gunEntry = 8;  // G36 Rifle
    bool offeredGun = false;  // stepped on: offered on a panel
    Vector3 offeredGunAt{-12, 0, -33};
    int offeredGunEntry = 15;  // M249 SAW
    bool gunSpot = false;  // one of a few guns, drawn as the level starts
    Vector3 gunSpotAt{20, 0, -14};
    std::vector<int> gunSpotEntries = {11, 14, 18};
    int gunSpotRounds = 60;
    bool healthKit = true;
    Vector3 healthKitAt{12, 0, -33};
    float kitHealth = 1000.0f;
    bool injection = true;
    Vector3 injectionAt{0, 0, -16};
};

struct Pickups {
    WeaponPickInGame1* gun = nullptr;
    WeaponPickInGame* offeredGun = nullptr;
    GameObject* offerPanel = nullptr;
    WeaponPick* gunSpot = nullptr;
    healthpick* healthKit = nullptr;
    InjectionPick* injection = nullptr;
};

// A story level's pickups: a health kit on every level, an injection from the second, the
// gun taken at once on even levels and offered on odd ones, the gun spot on every third level.
PickupsOptions StoryPickups(int levelIndex);

// The gun pickups need the weapon rig; without one only the kit and the injection are built.
Pickups BuildPickups(World& w, const PickupsOptions& o, const WeaponRig* weapons);

}  // namespace content
}  // namespace ft
