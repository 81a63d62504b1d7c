// The gun in hand: a model per class (pistol, SMG, rifle, shotgun, sniper, machine gun,
// minigun, launcher, crossbow, knife, the sword and arrow powers, grenade) in the finish of each
// of the 25 guns, with the hands holding it; walk bob, sway against the mouse, the kick of each
// shot, the reload and the raise on a switch timed to the gun, aiming down the sights, the sprint
// pose, and the grenade's arc while the throw is held.
#pragma once
#include <memory>
#include <string>

#include "platform/window/Parts.h"

namespace ft::window {

class Shapes;

// A gun's look: its class and the colours of its metal and furniture.
enum class GunClass {
    Hands,
    Pistol,
    Smg,
    Rifle,
    Shotgun,
    Sniper,
    Machine,
    Minigun,
    Launcher,
    Crossbow,
    Knife,
    Sword,
    Arrow,
    Grenade
};
struct GunLook {
    GunClass kind = GunClass::Rifle;
    Color metal{0.16f, 0.16f, 0.17f};
    Color furniture{0.2f, 0.2f, 0.21f};
    float length = 1.0f;  // scale along the barrel
};
// The look of gun number 1..25 (the gun table's order); a rifle for any other.
GunLook LookOfGun(int number);
// Parts of a gun in its own frame (x right, y up, z along the barrel, the grip at the origin).
// `muzzle` is set to the end of the barrel.
void BuildGun(Shapes& shapes, const GunLook& look, Vector3 origin, Vector3 x, Vector3 y, Vector3 z, Vector3* muzzle = nullptr);

class GunView {
public:
    GunView();
    ~GunView();
    // Where the gun sits this frame; call after the camera pose is final.
    void Update(World& world, const CameraPose& cam);
    // Drawn over the world with its own near projection (it never sinks into a wall).
    void Draw(Shapes& shapes, const CameraPose& cam);
    // In the world, with its depth: the grenade's arc while the throw is held.
    void DrawWorld(Shapes& shapes);
    // The pose the hands are drawn with: the same view, nearer planes and a fixed narrower field
    // so that the gun is never cut and keeps its shape whatever the player's field of view.
    static CameraPose HandsPose(const CameraPose& cam);
    bool visible() const;
    Vector3 muzzle() const;  // in the world, this frame

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ft::window
