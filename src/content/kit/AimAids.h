// Kit part: the player's aim aids. Auto-shoot on the main camera with its toggle among the
// touch controls, and the final-kill shot: the "BulletSpawn" rig that flies the last bullet of
// a level into the last enemy's head, which every enemy the spawner sends may set off.
#pragma once

namespace ft {
class World;
class GameObject;
class AutoShoot;
class autoFire;
class SlowmoController;
namespace content {

struct PlayerRig;
struct WeaponRig;
struct Hud;
struct Controls;
struct Spawner;

struct AimAidsOptions {
    bool autoShoot = true;
    bool finalShot = true;
};

struct AimAids {
    AutoShoot* autoShoot = nullptr;
    autoFire* toggle = nullptr;
    SlowmoController* finalShot = nullptr;
    GameObject* bullet = nullptr;
};

// `spawner` may be null: the rig is built and no soldier sets it off.
AimAids BuildAimAids(World& w, const AimAidsOptions& o, const PlayerRig& player, const WeaponRig& weapons, const Hud& hud,
                     const Controls& controls, const Spawner* spawner);

}  // namespace content
}  // namespace ft
