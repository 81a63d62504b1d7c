// Kit part: the air drop. A crate whose trigger opens the gun-choice panel (play freezes until
// the player takes one of the three guns offered or leaves it); a second page holds one more gun.
#pragma once
#include "platform/engine/Math.h"

namespace ft {
class World;
class GameObject;
class ActiveGun;
namespace content {

struct WeaponRig;

struct AirDropOptions {
    Vector3 position{0, 0, -30};  // just behind the first cover, where every way from the spawns meets
};

struct AirDrop {
    GameObject* crate = nullptr;
    GameObject* panel = nullptr;
    ActiveGun* choice = nullptr;
};

AirDrop BuildAirDrop(World& w, const AirDropOptions& o, const WeaponRig& weapons);

}  // namespace content
}  // namespace ft
