/*
 * Turns the game's records of shots, impacts and explosions into short-lived visuals, and kicks
 * the camera with them. Update runs first each frame: it sets the clock, reads new records and the
 * player's health into Impl, then turns the camera. DrawWorld, DrawMuzzle, DrawOverlay and
 * muzzleLight work from what Update stored there and take no World. Nearly everything on screen is
 * a start time plus starting values, and the drawing derives position, size and fade from the age,
 * so the clock in Impl ties it all together.
 */
#include "platform/window/EffectsView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/engine/Particles.h"
#include "platform/engine/World.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/ShotEffects.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/Shapes.h"

namespace ft::window {

namespace {

using Surface = ShotEffects::Surface;

constexpr size_t kMostDecals = 128;  // the oldest bullet hole goes when a new one comes
constexpr size_t kMostParticles = 2000;
constexpr float kTracerDash = 5.0f;  // metres of a tracer drawn at once
constexpr float kTracerSpeed = 400.0f;  // metres a second: a tracer is seen flying, not drawn at once

// The window's own dice: effects scatter without touching the game's random generator.
struct Scatter {
    // This must never be zero, since the shifts and xors would then give zero for ever. From any
    // other value they never reach zero. The fixed seed makes the scatter sequence the same in
    // each run.
    uint32_t s = 0x9E3779B9u;
    float Unit() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        // The low 24 bits over 2^24 fit a float exactly, so the result is at least 0 and stays
        // below 1.
        return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    // Adds a random vector from a cube to the axis, then brings the sum back to unit length. With
    // a straight up axis, a spread of 0.9 leaves y between 0.1 and 1.9, so everything flies
    // upward; a spread of 1.3 lets y fall to -0.3, so some goes down.
    Vector3 Around(Vector3 axis, float spreadAmount) {
        Vector3 v{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
        return (axis + v * spreadAmount).normalized();
    }
};

enum class Look : uint8_t { Puff, Glow, Chunk, Spark, Tracer };

// Holds the starting state only: pos and vel are not advanced after Emit, and DrawWorld works out
// the current place from the age. Code that changes pos while the particle lives would make it
// jump.
struct Particle {
    Look look = Look::Puff;
    Vector3 pos, vel;
    Vector3 end;  // a tracer's far end
    Color color;
    float size = 0.1f, grow = 0;
    float gravity = 0, drag = 0, rise = 0;
    // Times on the world clock. born may lie ahead of now, in which case the particle holds its
    // place in the list but is not drawn yet.
    double born = 0, until = 0;
    float fadeIn = 0;
};

struct Decal {
    Vector3 pos, normal;
    float size = 0.05f;
    Color color;
    double born = 0;
    float life = 30;
};

struct Arc {
    Vector3 from;  // where the hurt came from
    double at = 0;
};

}  // namespace

struct EffectsView::Impl {
    Overlay overlay;
    Vector3 eye, eyeRight{1, 0, 0}, eyeForward{0, 0, 1};  // the view before the shake, flat
    Scatter dice;
    std::vector<Particle> particles;
    std::array<Decal, kMostDecals> decals{};
    // decalCount is how many slots have been filled, decalNext the slot to write next. The count
    // does not fall when marks expire; DrawWorld skips those by age.
    size_t decalCount = 0, decalNext = 0;
    std::vector<Arc> arcs;
    struct Cloud {
        Vector3 at;
        int count;
        Color color;
        float size;
    };
    std::vector<Cloud> clouds;  // the scenes' own particle systems, this frame
    // For each ShotEffects, how many tracers, impacts and explosions have been read, in that
    // order. The pointer serves as a key and is not followed, so a stale one does no harm until
    // Update drops it.
    std::unordered_map<const ShotEffects*, std::array<size_t, 3>> seen;
    // A negative last means there has been no Update yet, so the first one gets a time step of
    // zero.
    double now = 0, last = -1;
    // The player's side of it.
    double shotAt = -10, hitAt = -10, hurtAt = -10;
    bool hitHead = false, hitKill = false;
    // lastHp is -1 while there is no earlier reading to compare with, which keeps a player's first
    // reading from counting as a wound.
    float lastHp = -1, health = 1;
    float shake = 0;  // 0..1, decays
    float climb = 0;  // degrees the view has climbed from the last shots, settling
    int triangles = 0;

    // When the list is full the new particle is dropped and the old ones stay, the reverse of what
    // AddDecal does.
    void Emit(const Particle& p) {
        if (particles.size() < kMostParticles) particles.push_back(p);
    }
    // Writes into a ring: after slot 127 the next mark goes to slot 0 and replaces what was there,
    // while the count stays at 128. Bullet holes and scorch marks share these slots.
    void AddDecal(Vector3 pos, Vector3 normal, float size, Color c, float life) {
        decals[decalNext] = {pos, normal, size, c, now, life};
        decalNext = (decalNext + 1) % kMostDecals;
        decalCount = std::min(decalCount + 1, kMostDecals);
    }
    void Tracer(Vector3 from, Vector3 dir, float len, const CameraPose& cam, bool mine);
    void Impact(const ShotEffects::Impact& im, const CameraPose& cam);
    void Explosion(Vector3 at, const CameraPose& cam);
    void ReadRecords(World& world, const CameraPose& cam);
    void ReadPlayer(World& world);
};

EffectsView::EffectsView() : impl_(std::make_unique<Impl>()) {}
EffectsView::~EffectsView() = default;

bool EffectsView::Init(std::string& error) { return impl_->overlay.Init(error); }

// Emits one particle whose pos and end span the flight path; DrawWorld slides a dash along it over
// the particle's life. dir must have unit length, as lengths along it are taken as metres.
void EffectsView::Impl::Tracer(Vector3 from, Vector3 dir, float len, const CameraPose& cam, bool mine) {
    len = std::clamp(len, 1.5f, 400.0f);
    // Taken before the player's start point is moved to the gun, so that the tracer still ends
    // where the shot went. Direction and length are then worked out again from the new start.
    Vector3 to = from + dir * len;
    // The player's round leaves from the gun, below and right of the eye, and meets the aim point.
    if (mine) {
        from = cam.position + cam.right * 0.1f - cam.up * 0.08f + cam.forward * 0.2f;
        dir = (to - from).normalized();
        len = (to - from).magnitude();
    }
    if (!mine) {
        // A soldier's round flying at us ends a few metres short of the eye: drawn on to the
        // camera it would sweep across the whole screen.
        float along = Vector3::Dot(cam.position - from, dir);
        // along is how far down the path the round comes nearest the eye, and miss is how far from
        // the eye it is there.
        float miss = (from + dir * along - cam.position).magnitude();
        // With along at 30 and miss at 1 the path ends at 27.5 m. With along at 3 the lower limit
        // holds and it ends at 1.5 m, still beyond the 0.5 m where the dash starts. A round that
        // stops before the eye, or flies away from it, keeps its full length.
        if (along > 0 && along < len && miss < 2.0f) to = from + dir * std::max(along - 2.5f, 1.5f);
    }
    Particle p;
    p.look = Look::Tracer;
    // Starts a little way out from the muzzle. Half the length is the limit for the player, so a
    // very short shot can't start beyond its own end.
    p.pos = from + dir * (mine ? std::min(1.5f, len * 0.5f) : 0.5f);
    p.end = to;
    p.color = mine ? Color{1.0f, 0.85f, 0.45f, 2.0f} : Color{1.0f, 0.75f, 0.4f, 2.0f};
    p.size = mine ? 0.018f : 0.025f;
    p.born = now;
    // A path of 100 m lasts 0.25 s. Below 12 m the minimum of 0.03 s takes over, or a close shot
    // could be gone before a frame shows it.
    p.until = now + std::max(0.03, static_cast<double>((to - p.pos).magnitude() / kTracerSpeed));
    Emit(p);
}

// Throws out the puffs and bits that suit the surface, and leaves a mark on the harder ones and on
// ground. Blows flagged as melee leave no mark.
void EffectsView::Impl::Impact(const ShotEffects::Impact& im, const CameraPose& cam) {
    // A record with no usable normal is treated as lying on flat ground, since a zero vector has
    // no direction to normalize.
    const Vector3 n = im.normal.sqrMagnitude() > 1e-6f ? im.normal.normalized() : Vector3::up();
    // Particles start 3 cm off the surface so they don't begin inside it. The marks use the bare
    // hit point.
    const Vector3 at = im.point + n * 0.03f;
    const float far = (im.point - cam.position).magnitude();
    // Up to 25 m the factor is 1, at 50 m it is 2, and from 75 m it stays at 3. It applies to the
    // puffs and the metal glow; the flying bits keep their size.
    const float sizeUp = std::clamp(far / 25.0f, 1.0f, 3.0f);  // far impacts still read
    auto puff = [&](Color c, float size, float grow, float life, float rise, Vector3 vel = {}) {
        Particle p;
        p.pos = at, p.vel = vel, p.color = c, p.size = size * sizeUp, p.grow = grow * sizeUp, p.rise = rise, p.drag = 3.0f;
        p.born = now, p.until = now + life;
        Emit(p);
    };
    // Each piece gets its own direction, speed, size and life, so that a handful doesn't move as
    // one body.
    auto chunks = [&](int count, Color c, float size, float speed, float life, Look look) {
        for (int k = 0; k < count; ++k) {
            Particle p;
            p.look = look;
            p.pos = at;
            p.vel = dice.Around(n, 0.9f) * (speed * dice.Range(0.5f, 1.2f));
            p.color = c, p.size = size * dice.Range(0.6f, 1.3f), p.gravity = 9.8f, p.drag = 0.5f;
            p.born = now, p.until = now + life * dice.Range(0.6f, 1.0f);
            Emit(p);
        }
    };
    switch (im.kind) {
        case Surface::Flesh:
            puff({0.55f, 0.02f, 0.02f, 0.9f}, 0.14f, 0.7f, 0.35f, 0.0f, n * 0.8f);
            puff({0.75f, 0.05f, 0.04f, 0.7f}, 0.08f, 0.4f, 0.25f, 0.0f, n * 1.5f);
            chunks(5, {0.5f, 0.02f, 0.02f, 1}, 0.025f, 2.5f, 0.5f, Look::Chunk);
            return;  // flesh bleeds, it keeps no hole
        case Surface::Metal:
            chunks(9, {1.0f, 0.8f, 0.35f, 2.0f}, 0.012f, 7.0f, 0.3f, Look::Spark);
            {
                Particle g;
                g.look = Look::Glow, g.pos = at, g.color = {1.0f, 0.75f, 0.35f, 0.9f}, g.size = 0.35f * sizeUp;
                g.born = now, g.until = now + 0.06;
                Emit(g);
            }
            puff({0.6f, 0.6f, 0.6f, 0.35f}, 0.1f, 0.5f, 0.4f, 0.3f);
            if (!im.isMelee) AddDecal(im.point, n, 0.035f, {0.08f, 0.08f, 0.09f, 0.95f}, 40);
            return;
        case Surface::Wood:
            chunks(7, {0.62f, 0.45f, 0.25f, 1}, 0.03f, 4.0f, 0.6f, Look::Chunk);
            puff({0.7f, 0.58f, 0.4f, 0.6f}, 0.12f, 0.6f, 0.5f, 0.2f);
            if (!im.isMelee) AddDecal(im.point, n, 0.04f, {0.16f, 0.1f, 0.05f, 0.95f}, 40);
            return;
        case Surface::Water:
            puff({0.85f, 0.9f, 0.95f, 0.8f}, 0.15f, 1.2f, 0.4f, 1.5f);
            chunks(6, {0.8f, 0.9f, 1.0f, 1}, 0.02f, 3.0f, 0.5f, Look::Chunk);
            return;
        case Surface::Stone:
            puff({0.72f, 0.7f, 0.66f, 0.75f}, 0.16f, 1.0f, 0.8f, 0.35f, n * 1.0f);
            chunks(5, {0.55f, 0.53f, 0.5f, 1}, 0.025f, 4.0f, 0.5f, Look::Chunk);
            if (!im.isMelee) AddDecal(im.point, n, 0.045f, {0.12f, 0.12f, 0.12f, 0.95f}, 40);
            return;
        // Shares its case with default, so a surface kind without a case of its own looks like
        // ground.
        case Surface::Ground:
        default:
            puff({0.55f, 0.46f, 0.32f, 0.8f}, 0.2f, 0.8f, 0.9f, 0.3f, n * 1.2f);
            puff({0.62f, 0.54f, 0.4f, 0.5f}, 0.12f, 0.8f, 0.6f, 0.9f);
            chunks(4, {0.35f, 0.28f, 0.2f, 1}, 0.025f, 3.0f, 0.5f, Look::Chunk);
            if (!im.isMelee) AddDecal(im.point, n, 0.06f, {0.14f, 0.11f, 0.08f, 0.9f}, 40);
            return;
    }
}

void EffectsView::Impl::Explosion(Vector3 at, const CameraPose& cam) {
    const Vector3 up = Vector3::up();
    auto emit = [&](Look look, Vector3 pos, Vector3 vel, Color c, float size, float grow, float life, float rise,
                    float gravity = 0, float drag = 0) {
        Particle p;
        p.look = look, p.pos = pos, p.vel = vel, p.color = c, p.size = size, p.grow = grow, p.rise = rise;
        p.gravity = gravity, p.drag = drag, p.born = now, p.until = now + life;
        Emit(p);
    };
    // The flash, then the fireball, the smoke it leaves, and what it throws about.
    emit(Look::Glow, at + up * 0.8f, {}, {1.0f, 0.95f, 0.8f, 1.0f}, 7.0f, 24.0f, 0.12f, 0);
    // Each of the nine flames is a puff and a glow with the same start, colour, growth and life.
    // Their speeds are rolled separately, so the two drift apart a little.
    for (int k = 0; k < 9; ++k) {
        Vector3 dir = dice.Around(up, 1.1f);
        const float life = dice.Range(0.38f, 0.5f), grow = dice.Range(4.5f, 7.0f);
        const Color fire{1.0f, dice.Range(0.45f, 0.7f), 0.12f, 0.95f};
        // A body of flame that hides what is behind it, lit from inside.
        emit(Look::Puff, at + up * 0.7f + dir * 0.4f, dir * dice.Range(2.0f, 4.0f), fire, 1.0f, grow, life, 1.5f, 0, 4.0f);
        emit(Look::Glow, at + up * 0.7f + dir * 0.4f, dir * dice.Range(2.0f, 4.0f), fire, 1.2f, grow, life, 1.5f, 0, 4.0f);
    }
    for (int k = 0; k < 12; ++k) {
        Vector3 dir = dice.Around(up, 1.0f);
        const float g = dice.Range(0.12f, 0.26f);
        Particle p;
        p.pos = at + up * 0.8f + dir * 0.6f;
        p.vel = dir * dice.Range(1.0f, 3.0f);
        p.color = {g, g * 0.95f, g * 0.9f, 0.85f};
        p.size = 1.5f, p.grow = dice.Range(1.2f, 2.0f), p.rise = dice.Range(1.0f, 2.0f), p.drag = 1.5f;
        // Smoke waits 0.15 s so the flash and fire are seen first, then fades in over 0.25 s. Both
        // times count from now, so it is visible for 2.65 to 3.25 s.
        p.born = now + 0.15, p.until = now + dice.Range(2.8f, 3.4f), p.fadeIn = 0.25f;
        Emit(p);
    }
    for (int k = 0; k < 14; ++k) {
        Vector3 dir = dice.Around(up, 1.3f);
        emit(Look::Chunk, at + up * 0.3f, dir * dice.Range(6.0f, 12.0f), {0.15f, 0.13f, 0.11f, 1}, dice.Range(0.08f, 0.18f), 0,
             dice.Range(0.9f, 1.6f), 0, 9.8f, 0.3f);
    }
    for (int k = 0; k < 8; ++k) {
        Vector3 dir = dice.Around(up, 1.3f);
        emit(Look::Spark, at + up * 0.4f, dir * dice.Range(8.0f, 15.0f), {1.0f, 0.7f, 0.3f, 2.0f}, 0.02f, 0,
             dice.Range(0.3f, 0.6f), 0, 9.8f, 0.5f);
    }
    // The scorch mark lies level whatever the slope, because its normal is straight up. The 2 cm
    // lift keeps it off the blast point's own height.
    AddDecal(at + up * 0.02f, up, 1.3f, {0.06f, 0.05f, 0.05f, 0.85f}, 60);
    // Felt by distance: a blast at arm's length rocks the view, one across the yard barely.
    const float d = (at - cam.position).magnitude();
    // Taking the larger value means a far blast can't calm a near one still shaking. At 7 m the
    // value is 0.8, and from 35 m on it is 0.
    shake = std::max(shake, std::clamp(1.0f - d / 35.0f, 0.0f, 1.0f));
}

// Goes through each ShotEffects and handles the records added since the last read. It needs now to
// be set already, because every effect it starts is stamped with it.
void EffectsView::Impl::ReadRecords(World& world, const CameraPose& cam) {
    for (ShotEffects* fx : world.FindObjectsOfType<ShotEffects>()) {
        // These are references into seen, so the loops below move the stored counters themselves.
        // An object met for the first time starts at zero for all three.
        auto& [t, i, e] = seen[fx];
        for (t = fx->tracers.ResumeFrom(t); t < fx->tracers.total(); ++t) {
            const auto& tr = fx->tracers.at(t);
            // A record without a direction is drawn along the view.
            Vector3 dir = tr.direction.sqrMagnitude() > 1e-6f ? tr.direction.normalized() : cam.forward;
            if (tr.isPlayer) {
                shotAt = now;
                // Shots in quick succession add up: four reach 3.6 degrees and the fifth stops at
                // 4, less whatever has settled in between.
                climb = std::min(climb + 0.9f, 4.0f);
                Tracer(tr.position, dir, tr.tracerDist, cam, true);
            } else {
                // A record without a distance gets 60 m here, while the player's distance goes in
                // as it is and Tracer raises it to at least 1.5 m.
                Tracer(tr.position, dir, tr.tracerDist > 0 ? tr.tracerDist : 60.0f, cam, false);
            }
        }
        for (i = fx->impacts.ResumeFrom(i); i < fx->impacts.total(); ++i) {
            const auto& im = fx->impacts.at(i);
            Impact(im, cam);
            // Only flesh hits not made by an NPC set the hit marker. If several arrive in one
            // Update, the last decides whether it shows a head hit or a kill.
            if (!im.isNpc && im.kind == Surface::Flesh) {
                hitAt = now;
                hitHead = im.head;
                hitKill = im.kill;
            }
        }
        for (e = fx->explosions.ResumeFrom(e); e < fx->explosions.total(); ++e) Explosion(fx->explosions.at(e).position, cam);
    }
}

// Finds the player's body, stores health as a fraction and compares hit points with the previous
// reading to notice a wound.
void EffectsView::Impl::ReadPlayer(World& world) {
    ViewCamera* view = ViewCamera::Main(world);
    PlayerBody* body = view && view->playerObj ? view->playerObj->GetComponentInChildren<PlayerBody>(true) : nullptr;
    if (!body) body = world.FindObjectOfType<PlayerBody>();
    if (!body) {
        // With no player the red edge clears, and the next body found starts with a fresh reading.
        health = 1, lastHp = -1;
        return;
    }
    // Keeps the division below valid when the maximum is zero or negative.
    const float maxHp = std::max(1.0f, body->maximumHitPoints);
    health = std::clamp(body->hitPoints / maxHp, 0.0f, 1.0f);
    // Because lastHp follows every reading, a slow drain of less than 0.01 per Update never counts
    // as a hit, however much it adds up to.
    if (lastHp >= 0 && body->hitPoints < lastHp - 0.01f) {
        hurtAt = now;
        // The arc keeps the position held at this moment and does not follow the shooter. Without
        // a named one no arc is added, and the shake is raised to at least 0.3.
        if (GameObject* who = body->lastKiller.get()) {
            arcs.push_back({who->transform().position(), now});
        } else {
            // No shooter named: a blast. Point at the nearest recent one if there is.
            shake = std::max(shake, 0.3f);
        }
    }
    lastHp = body->hitPoints;
}

// The order matters: records and health are read with the camera still steady, so tracers start
// from the unshaken pose, and the camera is turned last.
void EffectsView::Update(World& world, CameraPose& cam) {
    Impl& s = *impl_;
    s.now = world.time().time;
    // A new scene starts its clock again: what was on screen belongs to the last one.
    if (s.now + 1e-6 < s.last) {
        // All stored times belong to the old clock. Left in place, old particles would sit in the
        // future and wait to appear again. Setting the event times to -10 puts them too far back
        // for any marker or flash to show at time zero.
        s.particles.clear(), s.decalCount = 0, s.decalNext = 0, s.arcs.clear(), s.seen.clear();
        s.shotAt = s.hitAt = s.hurtAt = -10, s.lastHp = -1, s.shake = 0, s.climb = 0;
    }
    // Limited to 0.1 s so a long stall doesn't settle the whole shake and climb in one step.
    const float dt = s.last < 0 ? 0.0f : static_cast<float>(std::clamp(s.now - s.last, 0.0, 0.1));
    s.last = s.now;
    // last is already updated, so the clock keeps going while there is no valid camera. The
    // counters in seen don't move, and reading resumes from them later.
    if (!cam.valid) return;
    s.eye = cam.position;
    // The heading without its height, which the hurt arcs are measured against. Looking straight
    // up or down leaves nothing flat, so the full forward stands in.
    s.eyeForward = Vector3{cam.forward.x, 0, cam.forward.z}.sqrMagnitude() > 1e-6f
                       ? Vector3{cam.forward.x, 0, cam.forward.z}.normalized()
                       : cam.forward;
    s.eyeRight = Vector3::Cross(Vector3::up(), s.eyeForward).normalized();
    s.ReadRecords(world, cam);
    s.ReadPlayer(world);
    // Rebuilt on each Update from copied values. A system with 200 live particles is shown by ten
    // puffs.
    s.clouds.clear();
    for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>())
        if (ps->particleCount() > 0)
            s.clouds.push_back({ps->transform().position(), std::min(ps->particleCount(), 10), ps->startColor, ps->startSize});
    // Drops the counters of objects that no longer exist, so that a later one at the same address
    // doesn't inherit them. erase returns the next entry, which keeps the loop valid.
    for (auto it = s.seen.begin(); it != s.seen.end();) {
        bool alive = false;
        for (ShotEffects* fx : world.FindObjectsOfType<ShotEffects>()) alive |= fx == it->first;
        it = alive ? std::next(it) : s.seen.erase(it);
    }

    // The view climbs with each shot and settles; a blast shakes it.
    s.climb *= std::exp(-dt / 0.12f);
    s.shake *= std::exp(-dt / 0.35f);
    const float t = static_cast<float>(s.now);
    // Squaring makes weak shakes die away sooner: 0.8 becomes 0.64, but 0.3 only 0.09.
    const float sh = s.shake * s.shake;
    // A full climb of 4 degrees lifts the view by 2.4. The sines run at unrelated rates so the
    // shake doesn't settle into a visible rhythm.
    const float pitch = s.climb * 0.6f + sh * 2.2f * std::sin(t * 37.0f) * std::cos(t * 11.0f);
    const float yaw = sh * 2.2f * std::sin(t * 29.0f + 1.3f);
    const float roll = sh * 1.2f * std::sin(t * 23.0f + 0.4f);
    if (std::fabs(pitch) + std::fabs(yaw) + std::fabs(roll) > 1e-4f) {
        Quaternion q = Quaternion::AngleAxis(-pitch, cam.right) * Quaternion::AngleAxis(yaw, cam.up) *
                       Quaternion::AngleAxis(roll, cam.forward);
        cam.forward = (q * cam.forward).normalized();
        cam.up = (q * cam.up).normalized();
        // Taken from the turned up and forward rather than rotated itself, which keeps it at right
        // angles to both.
        cam.right = Vector3::Cross(cam.up, cam.forward).normalized();
        RebuildView(cam);
    }
}

// Removes expired particles, queues the living ones with clouds and marks, then flushes them. It
// relies on the time set by Update, so drawing twice without an Update between gives the same
// motion.
void EffectsView::DrawWorld(Shapes& sh, const CameraPose& cam) {
    Impl& s = *impl_;
    const int before = sh.triangles;
    sh.FlushSolids(cam);  // takes the pose for the spots' facing
    const float dt = 1.0f / 60.0f;
    for (auto it = s.particles.begin(); it != s.particles.end();) {
        Particle& p = *it;
        // The last particle takes the place of the expired one, which is cheap but does not keep
        // the order. The iterator stays put so the one moved in is checked too.
        if (s.now >= p.until) {
            *it = s.particles.back();
            s.particles.pop_back();
            continue;
        }
        ++it;
        if (s.now < p.born) continue;
        const float age = static_cast<float>(s.now - p.born);
        const float life = static_cast<float>(p.until - p.born);
        const float k = std::clamp(age / life, 0.0f, 1.0f);
        if (p.look != Look::Tracer) {
            // Motion from the particle's age alone: the same frame draws the same picture.
            const float damp = p.drag > 0 ? (1.0f - std::exp(-p.drag * age)) / p.drag : age;
            // Drag slows the launch speed so that travel nears vel / drag: a puff at 0.8 m/s with
            // a drag of 3 goes at most 0.27 m. Rise and gravity are added on top without drag.
            Vector3 at = p.pos + p.vel * damp + Vector3::up() * (p.rise * age - 0.5f * p.gravity * age * age);
            Color c = p.color;
            const float size = p.size + p.grow * age;
            switch (p.look) {
                case Look::Puff:
                    // Halfway through its life, with no fade-in left, a puff has 0.5 * 0.85, about
                    // 43% of its opacity.
                    c.a *= (p.fadeIn > 0 ? std::clamp(age / p.fadeIn, 0.0f, 1.0f) : 1.0f) * (1.0f - k) * (1.0f - k * 0.3f);
                    sh.Puff(at, size, c);
                    break;
                case Look::Glow:
                    c.a *= (1.0f - k) * (1.0f - k);
                    sh.Glow(at, size, c);
                    break;
                case Look::Chunk: {
                    // A direction that swings with age makes the piece tumble. The size is mixed
                    // in so pieces born together don't turn in step. The cross products below
                    // build two more edges at right angles to it.
                    Vector3 spin{std::sin(age * 13.0f + size * 90), std::cos(age * 9.0f), std::sin(age * 7.0f + 1)};
                    Vector3 x = spin.normalized() * size;
                    Vector3 y = Vector3::Cross(x, Vector3{0.3f, 1, 0.2f}).normalized() * size;
                    Vector3 z = Vector3::Cross(x, y).normalized() * size;
                    sh.Box(at, x, y, z, c);
                    break;
                }
                case Look::Spark: {
                    // The speed at this age, with drag and gravity applied as in the position
                    // above, so the streak trails along the actual flight. It covers 0.025 s of
                    // travel: 17.5 cm at 7 m/s.
                    Vector3 v = p.vel * std::exp(-p.drag * age) - Vector3::up() * (p.gravity * age);
                    Vector3 streak = v * 0.025f;
                    sh.Tube(at - streak, at, p.size, c);
                    break;
                }
                default: break;
            }
        } else {
            // A short bright dash flying down the shot's path.
            Vector3 d = p.end - p.pos;
            const float len = d.magnitude();
            // The lower limit avoids a division by zero when start and end coincide.
            Vector3 y = d * (1.0f / std::max(len, 1e-4f));
            const float dash = std::min(len, kTracerDash);
            // On a 50 m path the head goes from 5 m at birth through 27.5 m to 50 m, so the tail
            // never reaches back behind the start. A path shorter than the dash is drawn whole
            // throughout.
            Vector3 head = p.pos + y * (dash + (len - dash) * k);
            sh.Tube(head - y * dash, head, p.size, p.color);
        }
    }
    (void)dt;
    // A scene's particle system: a cloud of puffs, as many as are alive (a few at most).
    for (const auto& cloud : s.clouds)
        for (int k = 0; k < cloud.count; ++k) {
            // Steps of 2.4 radians, about 137 degrees, spread the puffs round the centre instead
            // of lining them up. Each sits 15 cm above the one before.
            const float a = static_cast<float>(k) * 2.4f;
            Vector3 off{std::cos(a) * 0.15f * static_cast<float>(k % 3 + 1), 0.15f * static_cast<float>(k), std::sin(a) * 0.3f};
            Color c = cloud.color;
            c.a *= 0.6f;
            sh.Puff(cloud.at + off, std::max(0.1f, cloud.size * 0.5f), c);
        }
    // Until the ring wraps, the filled slots are exactly those below decalCount; after that it is
    // all of them.
    for (size_t k = 0; k < s.decalCount; ++k) {
        const Decal& d = s.decals[k];
        const float age = static_cast<float>(s.now - d.born);
        if (age < 0 || age > d.life) continue;
        Color c = d.color;
        // Marks fade over their last 3 s: one with a life of 40 s is at full strength until 37 and
        // at half at 38.5.
        c.a *= std::clamp((d.life - age) / 3.0f, 0.0f, 1.0f);
        sh.Mark(d.pos, d.normal, d.size, c);
    }
    // Without the depth test, effects behind walls would show through them. It is left on when
    // this method ends.
    glEnable(GL_DEPTH_TEST);
    sh.FlushSolids(cam);
    sh.FlushSpots(cam);
    s.triangles = sh.triangles - before;
}

// Draws for 0.05 s after the player's last tracer record, which is what sets shotAt.
void EffectsView::DrawMuzzle(Shapes& sh, const CameraPose& cam, Vector3 muzzle) {
    Impl& s = *impl_;
    const float age = static_cast<float>(s.now - s.shotAt);
    if (age < 0 || age > 0.05f) return;  // a frame or three at most
    sh.FlushSolids(cam);
    // A star of flame: a hot core, a wider glow and short petals along the barrel.
    const float k = 1.0f - age / 0.05f;
    // Taken from the shot's time, so the star holds still during one flash but is turned
    // differently for the next. 6.283 is a full turn in radians.
    const float turn = static_cast<float>(std::fmod(s.shotAt * 977.0, 6.283));
    // Sized for the hands' view, where the gun is held at half scale.
    sh.Glow(muzzle, 0.075f * (0.7f + 0.3f * k), {1.0f, 0.95f, 0.75f, 1.0f});
    sh.Glow(muzzle, 0.14f, {1.0f, 0.65f, 0.2f, 0.8f * k});
    for (int p = 0; p < 4; ++p) {
        const float a = turn + static_cast<float>(p) * 1.5708f;
        // Four petals a quarter turn apart, 3.2 cm from the muzzle in the plane of the view.
        Vector3 petal = (cam.right * std::cos(a) + cam.up * std::sin(a)) * 0.032f;
        sh.Glow(muzzle + petal + cam.forward * 0.02f, 0.045f, {1.0f, 0.8f, 0.35f, 0.9f * k});
    }
    sh.FlushSpots(cam);
}

void EffectsView::DrawOverlay(int w, int h) {
    Impl& s = *impl_;
    Overlay& o = s.overlay;
    // Sizes are laid out for 1280 by 720 and follow the tighter side: 1920 by 1080 gives 1.5, but
    // 1920 by 720 gives 1.
    const float scale = std::min(static_cast<float>(w) / 1280.0f, static_cast<float>(h) / 720.0f);
    const Vector2 c{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};

    // The hit marker: four ticks round the crosshair; red and larger for a head, longer for a kill.
    const float hitAge = static_cast<float>(s.now - s.hitAt);
    const float hitLife = s.hitKill ? 0.35f : 0.15f;
    if (hitAge >= 0 && hitAge < hitLife) {
        // Drops only to half strength and then vanishes at once, which keeps the marker crisp.
        const float fade = 1.0f - 0.5f * hitAge / hitLife;
        const Color col = s.hitHead ? Color{1.0f, 0.18f, 0.12f, fade} : Color{1.0f, 1.0f, 1.0f, fade};
        // At scale 1 a plain hit runs from 9 to 19, and a killing head hit from 12 to 34.
        const float r0 = (s.hitHead ? 12.0f : 9.0f) * scale,
                    r1 = (s.hitHead ? 26.0f : 19.0f) * scale + (s.hitKill ? 8 * scale : 0);
        const float width = (s.hitHead ? 3.5f : 2.5f) * scale;
        for (int q = 0; q < 4; ++q) {
            // Starts at 45 degrees, so the ticks lie on the diagonals.
            const float a = 0.7854f + static_cast<float>(q) * 1.5708f;
            Vector2 d{std::cos(a), std::sin(a)};
            o.Line({c.x + d.x * r0, c.y + d.y * r0}, {c.x + d.x * r1, c.y + d.y * r1}, width, col);
        }
        if (s.hitKill) {
            // A skull above the crosshair for the kill.
            const float k = 7.0f * scale;
            const Vector2 at{c.x, c.y + 38.0f * scale};
            const Color bone{1.0f, 0.95f, 0.9f, fade};
            // The upper part and the narrower jaw meet at the same height without overlapping,
            // since overlapping would show as a denser band once they are half faded.
            o.Quad({at.x - k, at.y - k * 0.3f}, {at.x + k, at.y - k * 0.3f}, {at.x + k, at.y + k}, {at.x - k, at.y + k}, bone);
            o.Quad({at.x - k * 0.6f, at.y - k}, {at.x + k * 0.6f, at.y - k}, {at.x + k * 0.6f, at.y - k * 0.3f},
                   {at.x - k * 0.6f, at.y - k * 0.3f}, bone);
            const Color eye{0.1f, 0.05f, 0.05f, fade};
            for (float side : {-1.0f, 1.0f})
                o.Quad({at.x + side * k * 0.65f, at.y}, {at.x + side * k * 0.15f, at.y},
                       {at.x + side * k * 0.15f, at.y + k * 0.55f}, {at.x + side * k * 0.65f, at.y + k * 0.55f}, eye);
        }
    }

    // Who hurt the player: an arc on a ring round the crosshair, towards them, fading in a second.
    {
        for (auto it = s.arcs.begin(); it != s.arcs.end();) it = s.now - it->at > 1.0 ? s.arcs.erase(it) : std::next(it);
        const float ring = 110.0f * scale;
        for (const Arc& arc : s.arcs) {
            // Measured afresh on each draw against the latest heading, so the arc swings round the
            // ring as the player turns.
            Vector3 to = arc.from - s.eye;
            const float x = Vector3::Dot(to, s.eyeRight), z = Vector3::Dot(to, s.eyeForward);
            // A shooter right above, below or at the eye has no heading to point to.
            if (std::fabs(x) + std::fabs(z) < 1e-4f) continue;
            const float mid = std::atan2(x, z);  // 0 ahead (up the screen), positive to the right
            // Full strength for half a second, then gone by the second's end.
            const float age = static_cast<float>(s.now - arc.at);
            const float fade = std::clamp((1.0f - age) / 0.5f, 0.0f, 1.0f);
            const Color col{0.95f, 0.1f, 0.06f, 0.9f * fade};
            const int pieces = 8;
            for (int p = 0; p < pieces; ++p) {
                const float a0 = mid - 0.35f + 0.7f * static_cast<float>(p) / pieces;
                const float a1 = mid - 0.35f + 0.7f * static_cast<float>(p + 1) / pieces;
                // Thickest in the middle: the arc is an arrowhead pointing out at the shooter.
                const float mid01 = 1.0f - std::fabs((static_cast<float>(p) + 0.5f) / pieces - 0.5f) * 2.0f;
                // The end pieces come to 9.25 and the two middle ones to 16.75, before scaling.
                const float thick = (8.0f + 10.0f * mid01) * scale;
                // Sine goes to x and cosine to y so that angle 0 points up the screen and grows to
                // the right, matching the atan2 above.
                auto at = [&](float a, float r) { return Vector2{c.x + std::sin(a) * r, c.y + std::cos(a) * r}; };
                o.Quad(at(a0, ring), at(a1, ring), at(a1, ring + thick), at(a0, ring + thick), col);
            }
        }
    }

    // Red at the edges by missing health, flaring on each hit.
    const float hurtAge = static_cast<float>(s.now - s.hurtAt);
    const float flare = hurtAge >= 0 && hurtAge < 0.6f ? 0.5f * (1.0f - hurtAge / 0.6f) : 0.0f;
    const float missing = 1.0f - s.health;
    // At half health the edge stands at 0.45, and a hit just taken lifts it to 0.95.
    const float vignette = std::clamp(missing * 0.9f + flare, 0.0f, 1.0f);
    o.Flush(w, h, vignette, {0.7f, 0.0f, 0.0f, 0.85f});
}

// The particle figure includes those still waiting to appear, and the decal figure counts filled
// slots, faded marks among them. The triangles are those of the last DrawWorld.
EffectsView::Figures EffectsView::figures() const {
    return {static_cast<int>(impl_->particles.size()), static_cast<int>(impl_->decalCount), impl_->triangles};
}

// Falls in a straight line from 1 to 0 over 0.06 s after the player's shot: 0.03 s in, it is 0.5.
// It outlasts the drawn flash by 0.01 s.
float EffectsView::muzzleLight() const {
    const float age = static_cast<float>(impl_->now - impl_->shotAt);
    return age >= 0 && age < 0.06f ? 1.0f - age / 0.06f : 0.0f;
}

}  // namespace ft::window
