// What every shot, hit and blast shows: the player's muzzle flash and its light, tracers,
// impacts by surface, pooled bullet holes and scorch marks, explosions (flash, fireball, smoke,
// debris), the hit marker on the crosshair, the red vignette and the marker pointing at whoever
// hit the player, and the shake of the camera. It reads the world's records and state only.
#pragma once
#include <memory>
#include <string>

#include "platform/window/Parts.h"

namespace ft::window {

class Shapes;
class Overlay;

class EffectsView {
public:
    EffectsView();
    ~EffectsView();
    bool Init(std::string& error);  // the overlay's shaders
    // Takes the records made since the last frame and moves the camera by shake and recoil.
    void Update(World& world, CameraPose& cam);
    // In the world, after its solids, with their depth: tracers, impacts, marks, blasts.
    void DrawWorld(Shapes& shapes, const CameraPose& cam);
    // Over the gun in hand: the muzzle flash.
    void DrawMuzzle(Shapes& shapes, const CameraPose& cam, Vector3 muzzle);
    // Over the 3D view, in window pixels.
    void DrawOverlay(int w, int h);

    struct Figures {
        int particles = 0, decals = 0, triangles = 0;
    };
    Figures figures() const;
    // How bright the muzzle light is now, 0..1 (the world lights the scene by it).
    float muzzleLight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ft::window
