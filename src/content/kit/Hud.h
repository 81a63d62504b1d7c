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

struct HudOptions {
    // Off in a team deathmatch: no mission clock, kills of the roster or level bonus shown.
    bool missionCounters = true;
    // Survival: the clock sits in a box the controller shows a few seconds in.
    bool timerBox = false;
    // Off when an opening shows the HUD as it ends.
    bool shown = true;
};

struct ControlsOptions {
    bool shown = true;  // off when an opening shows the controls as it ends
};

struct Hud {
    GameObject* root = nullptr;
    GameObject* timerBox = nullptr;  // only with HudOptions::timerBox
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
Hud BuildHud(World& w, const HudOptions& o, Controller& c, const WeaponRig* weapons);
Controls BuildControls(World& w, const ControlsOptions& o, Controller& c, const WeaponRig* weapons);

}  // namespace content
}  // namespace ft
