// Kit parts: the HUD (health, kills of total, timer, coins, counters, ammo, crosshair, notices)
// and the on-screen controls (injection button, power buttons and pointers, recharge buttons).
// Both hand their pieces to the controller.
#pragma once

namespace ft {
class World;
class GameObject;
class Text;
class Button;
class AmmoDisplay;
namespace content {

struct Controller;
struct WeaponRig;

struct Hud {
    GameObject* root = nullptr;
    Text* timer = nullptr;
    Text* kills = nullptr;
    Text* coins = nullptr;
    AmmoDisplay* ammo = nullptr;  // only with a weapon rig
};

struct Controls {
    GameObject* root = nullptr;
    Button* injection = nullptr;
    Text* injectionCount = nullptr;
};

// `weapons` may be null: no ammo display, an injection button that does nothing.
Hud BuildHud(World& w, Controller& c, const WeaponRig* weapons);
Controls BuildControls(World& w, Controller& c, const WeaponRig* weapons);

}  // namespace content
}  // namespace ft
