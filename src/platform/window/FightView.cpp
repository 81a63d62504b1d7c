/*
 * Runs the fight's drawing as separate passes over one frame, all sharing a single Impl. Prepare
 * updates effects, gun and figures and gathers the figures in the shared shapes and skins;
 * DrawShadowCasters and DrawWorld work on what it gathered, so it has to run first in a frame.
 * Each pass also leaves its counts and times in one Figures record, where Prepare assigns the
 * effects and figures times and DrawWorld adds its own share to them.
 */
#include "platform/window/FightView.h"

#include <chrono>

#include "platform/window/CharacterView.h"
#include "platform/window/EffectsView.h"
#include "platform/window/Gl.h"
#include "platform/window/GunView.h"
#include "platform/window/Lighting.h"
#include "platform/window/Shapes.h"
#include "platform/window/Skinning.h"

namespace ft::window {

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }
}  // namespace

struct FightView::Impl {
    Shapes shapes;
    EffectsView effects;
    GunView gun;
    CharacterView figures3d;
    SkinnedFigures skins;
    const FrameLighting* lighting = nullptr;
    Figures figures;
    bool timed = false;
    // Waits for the GPU only when timing is on, because glFinish stalls it; without the wait the
    // times cover little more than issuing the calls.
    void Finish() const {
        if (timed) glFinish();
    }
};

FightView::FightView() : impl_(std::make_unique<Impl>()) {}
FightView::~FightView() = default;

bool FightView::DrawsBody(const GameObject& object) { return CharacterView::DrawsBody(object); }

bool FightView::Init(std::string& error) {
    // Stops at the first part that fails, so the parts after it are not initialised.
    return impl_->shapes.Init(error) && impl_->effects.Init(error) && impl_->skins.Init(error);
}

void FightView::Prepare(World& world, CameraPose& cam) {
    Impl& s = *impl_;
    const auto t0 = Clock::now();
    s.shapes.triangles = 0;  // counted afresh each frame
    s.effects.Update(world, cam);
    s.gun.Update(world, cam);
    s.figures.effectsMs = Ms(t0);
    const auto t1 = Clock::now();
    s.figures3d.Update(world, cam);
    // Posed now, so the sun's shadow pass (before the world is drawn) has the figures too.
    s.skins.Clear();
    // What is gathered here in shapes and skins is flushed later by DrawWorld.
    s.figures3d.Draw(s.shapes, s.skins);
    s.figures.figuresMs = Ms(t1);
}

void FightView::MuzzleLight(FrameLighting& L, const CameraPose& cam) const {
    const Impl& s = *impl_;
    // A gun out of sight gives no light, even if the effects still report a flash.
    const float k = s.gun.visible() ? s.effects.muzzleLight() : 0.0f;
    // Cleared before the early return, so a lighting record used again does not keep an old flash.
    L.flash = {}, L.flashRange = 0;
    if (k <= 0) return;
    // The gun in hand is drawn at half size and half the distance; the light is where the real
    // muzzle would be, so that it falls on the ground and walls ahead.
    L.flashAt = cam.position + (s.gun.muzzle() - cam.position) * 2.0f;
    // Strength scales the colour but not the range: k = 0.5 gives 4.5 for red and 1.71 for blue,
    // still reaching 10.
    L.flash = Vector3{1.0f, 0.72f, 0.38f} * (9.0f * k);
    L.flashRange = 10.0f;
}

void FightView::DrawWorld(const CameraPose& cam) {
    Impl& s = *impl_;
    // figureTriangles gets only what the counter gains from here to the end of the solids, plus
    // the skins' own count.
    const int before = s.shapes.triangles;
    s.Finish();  // the world's own drawing is not the figures'
    const auto t3 = Clock::now();
    s.skins.Flush(cam, s.lighting);
    s.Finish();
    s.figures.skinMs = Ms(t3);
    s.figures.skinDraws = s.skins.draws;
    s.figures.skinTriangles = s.skins.triangles;
    const auto t2 = Clock::now();
    s.shapes.FlushSolids(cam);
    s.Finish();
    s.figures.figures = s.figures3d.count();
    s.figures.figureTriangles = s.shapes.triangles - before + s.skins.triangles;
    // Added to the posing time from Prepare; the skinning stays out of it, in skinMs.
    s.figures.figuresMs += Ms(t2);
    const auto t0 = Clock::now();
    s.gun.DrawWorld(s.shapes);
    s.effects.DrawWorld(s.shapes, cam);
    s.Finish();
    const EffectsView::Figures f = s.effects.figures();
    s.figures.particles = f.particles;
    s.figures.decals = f.decals;
    s.figures.effectTriangles = f.triangles;
    s.figures.effectsMs += Ms(t0);
}

void FightView::DrawGun(const CameraPose& cam) {
    Impl& s = *impl_;
    const auto t0 = Clock::now();
    const int before = s.shapes.triangles;
    s.gun.Draw(s.shapes, cam);
    // Read before the muzzle flash is drawn, so the flash is not counted as part of the gun.
    s.figures.gunTriangles = s.shapes.triangles - before;
    if (s.gun.visible()) s.effects.DrawMuzzle(s.shapes, GunView::HandsPose(cam), s.gun.muzzle());
    s.Finish();
    s.figures.gunMs = Ms(t0);
}

void FightView::DrawOverlay(int w, int h) { impl_->effects.DrawOverlay(w, h); }

const FightView::Figures& FightView::figures() const { return impl_->figures; }

void FightView::SetPassTiming(bool on) { impl_->timed = on; }

void FightView::SetLighting(const FrameLighting* lighting) {
    impl_->shapes.SetLighting(lighting);
    // Only the pointer is kept, for the skins' Flush in DrawWorld, so the lighting has to outlive
    // that call.
    impl_->lighting = lighting;
}

void FightView::DrawShadowCasters(const Mat4& viewProj) { impl_->skins.DrawDepth(viewProj); }

std::vector<std::string> FightView::TakeLog() { return impl_->skins.TakeLog(); }

}  // namespace ft::window
