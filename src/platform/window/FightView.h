// The fight's passes in the 3D view: the soldiers' figures, the gun in hand and every effect of
// shots, hits and blasts. The world view calls them at fixed points of its frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Parts.h"

namespace ft {
class GameObject;
namespace window {

class FightView {
public:
    FightView();
    ~FightView();
    bool Init(std::string& error);
    // First, once the camera pose is made: reads the world, shakes and lifts the view.
    void Prepare(World& world, CameraPose& cam);
    // The player's muzzle flash as the frame's point light (none between shots).
    void MuzzleLight(struct FrameLighting& lighting, const CameraPose& cam) const;
    // The frame's light, for the figures and the gun (null: their own plain sun).
    void SetLighting(const struct FrameLighting* lighting);
    // Whether the world view leaves this collider's object to the fight view (soldiers, animals).
    static bool DrawsBody(const GameObject& object);
    // After the world's solids, with their depth: the soldiers' and animals' figures, effects,
    // marks and the grenade's arc.
    void DrawWorld(const CameraPose& cam);
    // Last in the 3D view: the gun in hand and its muzzle flash (clears the depth first).
    void DrawGun(const CameraPose& cam);
    // Over the finished 3D view, in window pixels: hit marker, vignette, the shooter's marker.
    void DrawOverlay(int w, int h);

    // Into the sun's shadow map (depth only, after Prepare): the skinned figures.
    void DrawShadowCasters(const Mat4& viewProj);
    // Lines to log: figure models that could not be read, once each.
    std::vector<std::string> TakeLog();

    struct Figures {
        int particles = 0, decals = 0, effectTriangles = 0, gunTriangles = 0, figures = 0, figureTriangles = 0;
        int skinDraws = 0, skinTriangles = 0;
        // Posing and the guns in hand; the GPU skinning pass of the figures' meshes on its own.
        double effectsMs = 0, gunMs = 0, figuresMs = 0, skinMs = 0;
    };
    const Figures& figures() const;
    // Each pass waits for its drawing to finish before its time is taken (glFinish).
    void SetPassTiming(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace window
}  // namespace ft
