// Physics and navigation benchmarks: queries against fields of 100 to 10,000 colliders and
// against a level, each beside the grid the queries ran on before (GridPeer.h); the bare Detour
// crowd beside NavMeshAgent; a mesh build beside its cache load.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "GridPeer.h"
#include "content/SceneKit.h"
#include "content/kit/Battlefield.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"

namespace {

using namespace ft;

std::unique_ptr<World> MakeWorld() {
    WorldServices s;
    s.profile = std::make_shared<MemoryProfileStore>();
    s.analytics = std::make_shared<RecordingAnalytics>();
    s.clock = std::make_shared<FixedClock>();
    s.seed = 1;
    return std::make_unique<World>(s);
}

// A fixed pseudo-random sequence, the same for the old and the new side.
struct Lcg {
    uint32_t s = 12345;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
        s = s * 1664525u + 1013904223u;
        // Only the upper 24 bits are used, as many as a float holds exactly, so the result is at
        // least 0 and below 1. An upper part of 8388608 gives 0.5.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// n small spheres over a 200 x 200 m field.
struct Field {
    // The world owns the objects; the collider pointers are good only while it lives.
    std::unique_ptr<World> world = MakeWorld();
    std::vector<Collider*> colliders;
    explicit Field(int n) {
        Lcg r;
        for (int i = 0; i < n; ++i) {
            GameObject& o = world->CreateObject("Prop");
            // Braces evaluate their elements from left to right, so x, y and z take their draws in
            // a fixed order and the field comes out the same in every run.
            o.transform().SetPosition({r.Range(-100, 100), r.Range(0, 2), r.Range(-100, 100)});
            auto& s = o.AddComponent<SphereCollider>();
            s.radius = 0.3f;
            colliders.push_back(&s);
        }
        // One frame runs here so that the world's first-tick work falls outside the timed loops.
        world->TickFrames(1);
    }
};

// The yard's solids as triangle meshes, and 500 soldiers' hit parts (kinematic bodies).
struct Level {
    std::unique_ptr<World> world = MakeWorld();
    std::vector<Collider*> colliders;
    Level() {
        Lcg r;
        for (const auto& s : content::WarZoneYard().solids) {
            GameObject& o = world->CreateObject(s.name);
            o.transform().SetPosition(s.center);
            auto& m = o.AddComponent<MeshCollider>();
            // The object already stands at the solid's centre, so the box is laid round the
            // object's own origin.
            m.SetBox({}, s.size);
            colliders.push_back(&m);
        }
        // Each soldier adds two colliders, a head sphere and a body capsule, so the level holds
        // 1000 of them besides the yard's solids.
        for (int i = 0; i < 500; ++i) {
            GameObject& root = world->CreateObject("Soldier");
            root.layer = 13;
            root.transform().SetPosition({r.Range(-48, 48), 0, r.Range(-48, 48)});
            GameObject& head = world->CreateObject("Head", &root);
            // Local to the root, so the head sits 1.68 m above the soldier's feet wherever he was
            // put.
            head.transform().SetLocalPosition({0, 1.68f, 0});
            head.AddComponent<Rigidbody>().isKinematic = true;
            auto& skull = head.AddComponent<SphereCollider>();
            skull.radius = 0.16f;
            GameObject& chest = world->CreateObject("Body", &root);
            chest.transform().SetLocalPosition({0, 0.95f, 0});
            chest.AddComponent<Rigidbody>().isKinematic = true;
            auto& torso = chest.AddComponent<CapsuleCollider>();
            torso.radius = 0.3f;
            torso.height = 1.4f;
            colliders.push_back(&skull);
            colliders.push_back(&torso);
        }
        world->TickFrames(1);
    }
};

// Rays and spheres as the game casts them: eye height, level, up to 100 m.
struct Queries {
    std::vector<Vector3> origins, dirs, centres;
    explicit Queries(float half) {
        Lcg r;
        // A start of its own, so that the queries do not repeat the very draws that placed the
        // scene's objects.
        r.s = 777;
        // The count is a power of two so that the loops can wrap with i & 255: query 300 takes
        // entry 44. Change one and the other must follow.
        for (int i = 0; i < 256; ++i) {
            origins.push_back({r.Range(-half, half), r.Range(0.5f, 1.8f), r.Range(-half, half)});
            float a = r.Range(0, 6.2831853f);
            // The angle covers a full turn. The slight slope makes the vector up to about 1.001
            // long, and the grid normalises it before use.
            dirs.push_back({std::cos(a), r.Range(-0.05f, 0.05f), std::sin(a)});
            centres.push_back({r.Range(-half, half), 1.0f, r.Range(-half, half)});
        }
    }
};

// Scene is either Field or Level: this needs its world, and the grid versions need its colliders
// as well. The hits are summed to give a share that can be read beside the grid's, as a check that
// both sides find much the same.
template <class Scene> void RayNew(benchmark::State& state, Scene& scene, float half) {
    Queries q(half);
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        hits += Physics::Raycast(*scene.world, q.origins[i & 255], q.dirs[i & 255], hit, 100.0f);
        ++i;
    }
    // The divisor is at least 1, so a run without iterations does not divide by zero.
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(i, 1));
}
template <class Scene> void OverlapNew(benchmark::State& state, Scene& scene, float half) {
    Queries q(half);
    Collider* out[64];
    size_t i = 0;
    // narrowTests is a running count, so its value before the loop is subtracted afterwards,
    // leaving the tests made by the timed queries. The template keyword is needed because the type
    // of scene depends on a template parameter.
    uint64_t before = scene.world->template System<PhysicsWorld>().narrowTests();
    for (auto _ : state) {
        // Up to 64 colliders fit in out. The count goes to DoNotOptimize so that the compiler
        // cannot drop the query.
        benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc(*scene.world, q.centres[i & 255], 3.0f, out, 64));
        ++i;
    }
    state.counters["tests"] = static_cast<double>(scene.world->template System<PhysicsWorld>().narrowTests() - before) /
                              static_cast<double>(std::max<size_t>(i, 1));
}
// The same queries on the grid peer, over the same colliders.
template <class Scene> void RayGrid(benchmark::State& state, Scene& scene, float half) {
    Queries q(half);
    // Built before the loop, so filing the colliders is not timed. The world is not ticked from
    // here on, so the grid's boxes stay true to the colliders.
    bench::GridPeer grid(scene.colliders);
    size_t i = 0, hits = 0;
    float d;
    for (auto _ : state) {
        hits += grid.Raycast(q.origins[i & 255], q.dirs[i & 255], 100.0f, d);
        ++i;
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(i, 1));
}
template <class Scene> void OverlapGrid(benchmark::State& state, Scene& scene, float half) {
    Queries q(half);
    bench::GridPeer grid(scene.colliders);
    Collider* out[64];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.OverlapSphere(q.centres[i & 255], 3.0f, out, 64));
        ++i;
    }
}

void BM_RaycastField(benchmark::State& s) {
    Field f(static_cast<int>(s.range(0)));
    // 100 matches the half width of the field, so the rays start all over the area where the props
    // lie.
    RayNew(s, f, 100);
}
void BM_RaycastFieldGrid(benchmark::State& s) {
    Field f(static_cast<int>(s.range(0)));
    RayGrid(s, f, 100);
}
void BM_OverlapField(benchmark::State& s) {
    Field f(static_cast<int>(s.range(0)));
    OverlapNew(s, f, 100);
}
void BM_OverlapFieldGrid(benchmark::State& s) {
    Field f(static_cast<int>(s.range(0)));
    OverlapGrid(s, f, 100);
}
// The argument is the number of props. Field and grid runs use the same sizes, so their rows can
// be read in pairs.
BENCHMARK(BM_RaycastField)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RaycastFieldGrid)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_OverlapField)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_OverlapFieldGrid)->Arg(100)->Arg(1000)->Arg(10000);

void BM_RaycastLevel(benchmark::State& s) {
    Level l;
    // 48 is the half width over which Level scatters its soldiers.
    RayNew(s, l, 48);
}
void BM_RaycastLevelGrid(benchmark::State& s) {
    Level l;
    RayGrid(s, l, 48);
}
void BM_OverlapLevel(benchmark::State& s) {
    Level l;
    OverlapNew(s, l, 48);
}
void BM_OverlapLevelGrid(benchmark::State& s) {
    Level l;
    OverlapGrid(s, l, 48);
}
BENCHMARK(BM_RaycastLevel);
BENCHMARK(BM_RaycastLevelGrid);
BENCHMARK(BM_OverlapLevel);
BENCHMARK(BM_OverlapLevelGrid);

// --- still colliders ---------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A timed frame as a function of its own, so a profiler can count it apart from the setup.
[[gnu::noinline]] void TimedTick(World& world) { world.Tick(1.0f / 60.0f); }

// A frame's work that moves: one kinematic body walked along by its transform, with a look
// straight up from it (the first query after a write pays the physics sync), over a floor and
// n still boxes that no one touches.
struct StillField {
    std::unique_ptr<World> world = MakeWorld();
    Transform* walker = nullptr;
    float x = 0;
    explicit StillField(int n) {
        world->Build([&] {
            content::SolidBox(*world, "Floor", {0, -0.5f, 0}, {400, 1, 400});
            Lcg r;
            for (int i = 0; i < n; ++i)
                content::SolidBox(*world, "Crate", {r.Range(-190, 190), 0.5f, r.Range(-190, 190)}, {1, 1, 1});
            GameObject& w = world->CreateObject("Walker");
            w.transform().SetPosition({0, 1, 0});
            w.AddComponent<Rigidbody>().isKinematic = true;
            w.AddComponent<CapsuleCollider>();
            walker = &w.transform();
        });
        world->TickFrames(2);
    }
    [[gnu::noinline]] void Frame() {  // apart from the setup, for a profiler
        x = x > 1.0f ? -1.0f : x + 0.01f;
        walker->SetPosition({x, 1, 0});
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(*world, walker->position(), Vector3::up(), hit, 50.0f));
        world->Tick(1.0f / 60.0f);
    }
};

// The frame beside n still colliders (manual time), and beside none: the same frame in an empty
// field, interleaved with it so that machine noise hits both alike. Still colliders should cost
// nothing a frame: `x_none` at most `goal_x`.
void BM_FrameStillColliders(benchmark::State& state) {
    StillField field(static_cast<int>(state.range(0))), none(0);
    double fieldSeconds = 0, noneSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        field.Frame();
        auto t1 = Clock::now();
        none.Frame();
        auto t2 = Clock::now();
        fieldSeconds += Seconds(t0, t1);
        noneSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["none_us"] = noneSeconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1)) * 1e6;
    state.counters["x_none"] = noneSeconds > 0 ? fieldSeconds / noneSeconds : 0;
    state.counters["goal_x"] = 2.0;
}
BENCHMARK(BM_FrameStillColliders)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A scene's n colliders leaving at once (their root destroyed, swept at the frame's end): the
// frame that unloads them and the next, where physics lets go of the rest of them, timed alone.
// Linear when `us_per_collider` holds from 1,000 up; 16,000 within `goal_ms`. `bare_ms` is the
// floor: the same two frames unloading n objects with no collider.
double TeardownSeconds(int n, bool colliders) {
    auto world = MakeWorld();
    GameObject* root = nullptr;
    world->Build([&] {
        root = &world->CreateObject("Level");
        Lcg r;
        for (int i = 0; i < n; ++i) {
            Vector3 at{r.Range(-190, 190), 0.5f, r.Range(-190, 190)};
            if (colliders)
                content::SolidBox(*world, "Crate", at, {1, 1, 1}, root);
            else
                content::Marker(*world, "Crate", at, root);
        }
    });
    world->TickFrames(2);
    world->Destroy(root);
    auto t0 = Clock::now();
    TimedTick(*world);
    TimedTick(*world);
    auto t1 = Clock::now();
    return Seconds(t0, t1);
}

void BM_TeardownColliders(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double seconds = 0, bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double s = TeardownSeconds(n, true);
        bare += TeardownSeconds(n, false);
        state.ResumeTiming();
        state.SetIterationTime(s);
        seconds += s;
    }
    const double runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["us_per_collider"] = seconds / runs / static_cast<double>(n) * 1e6;
    state.counters["bare_ms"] = bare / runs * 1e3;
    if (n == 16000) state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_TeardownColliders)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// --- navigation --------------------------------------------------------------------------------------

// 200 x 200 m of ground with 60 crates; agents walk between four points.
struct Arena {
    std::unique_ptr<World> world = MakeWorld();
    // The goals are the corners of a square well inside the ground, which reaches 100 m each way.
    Vector3 goals[4] = {{-80, 0, -80}, {80, 0, -80}, {80, 0, 80}, {-80, 0, 80}};
    Arena() {
        // Centred at -0.5 and 1 m thick, the ground has its top at y = 0; the crates, 1.2 m high
        // and centred at 0.6, stand on it.
        content::SolidBox(*world, "Ground", {0, -0.5f, 0}, {200, 1, 200});
        Lcg r;
        for (int i = 0; i < 60; ++i)
            content::SolidBox(*world, "Crate", {r.Range(-90, 90), 0.6f, r.Range(-90, 90)}, {2.4f, 1.2f, 1.2f});
        world->TickFrames(1);
    }
    NavMesh& nav() { return world->System<NavMesh>(); }
};

void BM_NavMeshBuild(benchmark::State& state) {
    Arena a;
    for (auto _ : state) {
        // Without this the next Build could be served from the cache, which is what
        // BM_NavMeshCacheLoad measures.
        a.nav().ClearCache();
        a.nav().OnSceneUnload();
        benchmark::DoNotOptimize(a.nav().Build());
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavMeshCacheLoad(benchmark::State& state) {
    Arena a;
    // This untimed build fills the cache. The loop then drops the loaded mesh each time but leaves
    // the cache alone, so Build can load it back.
    a.nav().Build();
    for (auto _ : state) {
        a.nav().OnSceneUnload();
        benchmark::DoNotOptimize(a.nav().Build());
    }
    // Tells whether the cache did its work: a figure that grows with the iterations would mean the
    // mesh was built afresh in the loop.
    state.counters["builds"] = a.nav().buildCount();
}
BENCHMARK(BM_NavMeshCacheLoad)->Unit(benchmark::kMillisecond);

// Every size walks the same ten seconds from the start, so each measures agents on their way
// (finding paths, passing each other), not standing at the goals.
constexpr int kWalkFrames = 600;

// Drives Detour's crowd directly on the engine's own mesh, as the floor for BM_CrowdAgents. Both
// draw their starting points from a fresh Lcg in the same order and share out the goals alike, so
// the two crowds set off on the same walk.
void BM_CrowdBare(benchmark::State& state) {
    Arena a;
    a.nav().Build();
    int n = static_cast<int>(state.range(0));
    dtCrowd* crowd = dtAllocCrowd();
    // Room for exactly n agents with a radius of up to 2 m. Detour takes a non-const mesh here,
    // hence the cast.
    crowd->init(n, 2.0f, const_cast<dtNavMesh*>(a.nav().detourMesh()));
    // Slot 0 is copied, altered and put back. The agents use it because p{} below leaves their
    // obstacleAvoidanceType at 0.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);  // as the engine sets it
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // 2048 is the most nodes one search may use.
    query->init(a.nav().detourMesh(), 2048);
    dtQueryFilter filter;
    Lcg r;
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) {
        dtCrowdAgentParams p{};
        p.radius = 0.5f;
        p.height = 2.0f;
        p.maxAcceleration = 8;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = 6;
        p.pathOptimizationRange = 15;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.separationWeight = 2;
        // ext is a half size: the nearest polygon is sought within 2 m sideways and 4 m up or
        // down, and the agent is placed at the point found, in on.
        float pos[3] = {r.Range(-60, 60), 0, r.Range(-60, 60)}, ext[3] = {2, 4, 2}, on[3];
        dtPolyRef ref;
        query->findNearestPoly(pos, ext, &filter, &ref, on);
        ids.push_back(crowd->addAgent(on, &p));
        // Agents 0, 4, 8 and so on share the first corner, 1, 5, 9 the second, so groups cross on
        // the way.
        Vector3 g = a.goals[i % 4];
        float gp[3] = {g.x, g.y, g.z}, gon[3];
        dtPolyRef gref;
        query->findNearestPoly(gp, ext, &filter, &gref, gon);
        crowd->requestMoveTarget(ids.back(), gref, gon);
    }
    for (auto _ : state) crowd->update(1.0f / 60.0f, nullptr);
    // The rate is agent updates per second, and inverting it gives seconds per update: 100 agents
    // over 600 frames in 0.6 s make 100,000 a second, or 10 microseconds each.
    state.counters["us_per_agent"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // What dtAlloc gave must go back through the matching dtFree. Both go before the arena, whose
    // mesh they point to.
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_CrowdBare)->Arg(10)->Arg(100)->Arg(500)->Iterations(kWalkFrames)->Unit(benchmark::kMicrosecond);

// The same walk through the engine's NavMeshAgent components.
void BM_CrowdAgents(benchmark::State& state) {
    Arena a;
    int n = static_cast<int>(state.range(0));
    Lcg r;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        GameObject& o = a.world->CreateObject("Walker");
        o.transform().SetPosition({r.Range(-60, 60), 0, r.Range(-60, 60)});
        agents.push_back(&o.AddComponent<NavMeshAgent>());
    }
    // One tick runs before the destinations are set and one after, so neither the agents' first
    // frame nor the first with a destination is timed.
    a.world->TickFrames(1);
    for (int i = 0; i < n; ++i) agents[static_cast<size_t>(i)]->SetDestination(a.goals[i % 4]);
    a.world->TickFrames(1);
    // The navigation step alone (fields in, crowd, transforms out), without the rest of the frame.
    for (auto _ : state) a.nav().Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["us_per_agent"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdAgents)->Arg(10)->Arg(100)->Arg(500)->Iterations(kWalkFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
