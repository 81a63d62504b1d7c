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
    Arrow,  // the arrow power's bow
    Grenade,
    Injection
};
struct GunLook {
    GunClass kind = GunClass::Rifle;
    Color metal{0.16f, 0.16f, 0.17f};
    Color furniture{0.2f, 0.2f, 0.21f};
    float length = 1.0f;  // scale along the barrel
    int number = 0;  // in the gun table, 0 for the powers and bare hands
};
// The look of gun number 1..25 (the gun table's order); a rifle for any other.
GunLook LookOfGun(int number);
// The gun's model under assets/models ("guns/gun_7.glb"; the powers' "guns/grenade.glb",
// "guns/sword.glb", "guns/bow.glb", "guns/injection.glb"); empty for bare hands. Each model is in
// its own frame in metres (x right, y up, z along the barrel, the right hand's grip at the origin).
std::string GunModelName(const GunLook& look);
// The named points of a gun's model, read once from its file (no GL needed): fallbacks of a
// rifle's proportions when the file or a point is missing.
struct GunPoints {
    Vector3 muzzle{0, 0.045f, 0.6f};
    Vector3 sight{0, 0.1f, 0.05f}, front{0, 0.1f, 0.1f};  // the sight line, rear to front
    Vector3 support{0, 0, 0.3f};  // the left hand
    Vector3 mag{0, -0.07f, 0.13f};  // where a reload takes the magazine out
    float back = -0.27f;  // the rearmost point along the barrel (a stock's butt)
};
const GunPoints& GunPointsOf(const std::string& modelName);
// The gloved hand and sleeve the hands are drawn with: the hand round a grip at the origin, the
// forearm back along -z.
inline constexpr const char* kArmModel = "guns/arm.glb";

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
    // The gun's sight line in the world this frame, rear to front; false with nothing in hand.
    bool SightLine(Vector3& rear, Vector3& front) const;
    // The gun's model in hand this frame ("" for bare hands).
    const std::string& model() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ft::window
