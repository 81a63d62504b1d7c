// Frame benchmarks: the engine's bare tick beside a plain loop of the same virtual calls, a
// level-1 mission's steady frames with their heap allocations, and team-deathmatch frames with
// 10 to 500 soldiers fighting. Frame figures are timed around World::Tick alone (manual time):
// the autopilot's own thinking is the player's, not the frame's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchKit.h"
#include "app/Autopilot.h"
#include "match/GameManager.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/SqliteProfileStore.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// --- the bare tick ------------------------------------------------------------------------------

// The trivial component: one virtual Update that counts.
struct Counter : ft::Component {
    FT_COMPONENT(Counter)
public:
    int64_t* sink = nullptr;
    void Update() override { ++*sink; }
};

// World::Tick over 10,000 trivial components; each iteration is followed by the floor, a plain
// loop making the same virtual call on the same components. Both figures come from the same
// run, interleaved so that machine noise hits both alike.
void BM_WorldTick10k(benchmark::State& state) {
    constexpr int kComponents = 10000;
    int64_t ticks = 0;
    ft::World world(ft::bench::Services(1));
    std::vector<ft::Component*> plain;
    world.Build([&] {
        for (int i = 0; i < kComponents; ++i) {
            auto& c = world.CreateObject("Counter").AddComponent<Counter>();
            c.sink = &ticks;
            plain.push_back(&c);
        }
    });
    world.TickFrames(2);
    benchmark::DoNotOptimize(plain.data());
    double tickSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.Tick(kFrame);
        auto t1 = Clock::now();
        for (ft::Component* c : plain) c->Update();
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        tickSeconds += Seconds(t0, t1);
        plainSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = plainSeconds / n * 1e6;
    state.counters["x_floor"] = plainSeconds > 0 ? tickSeconds / plainSeconds : 0;
    state.counters["goal_x"] = 2.0;
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_WorldTick10k)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- frames of play -------------------------------------------------------------------------------

// Frames timed around Tick alone; the heap allocations inside them counted.
struct FrameTally {
    double seconds = 0;
    uint64_t allocations = 0;
    int64_t frames = 0;
    int64_t cleanFrames = 0;  // frames without a single allocation
    uint64_t worstFrame = 0;

    void Tick(benchmark::State& state, ft::World& world) {
        const uint64_t a0 = ft::bench::Allocations();
        auto t0 = Clock::now();
        world.Tick(kFrame);
        auto t1 = Clock::now();
        const uint64_t made = ft::bench::Allocations() - a0;
        seconds += Seconds(t0, t1);
        allocations += made;
        cleanFrames += made == 0;
        worstFrame = std::max(worstFrame, made);
        ++frames;
        state.SetIterationTime(Seconds(t0, t1));
    }
    void Report(benchmark::State& state) const {
        const auto n = static_cast<double>(std::max<int64_t>(frames, 1));
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
        state.counters["clean_frames"] = static_cast<double>(cleanFrames) / n;
        state.counters["worst_frame_allocs"] = static_cast<double>(worstFrame);
    }
};

// A level-1 mission 20 s in, the autopilot fighting the first soldiers: the steady frame.
// Arg 1 keeps the profile in a file as the game does (the store's flush is in the frame).
void BM_MissionFrame(benchmark::State& state) {
    ft::LogSink storeLog;  // outlives the store, which writes what is left as it closes
    ft::bench::TempFolder folder;
    ft::ProfileService profile;
    std::shared_ptr<ft::SqliteProfileStore> file;
    if (state.range(0)) {
        file = std::make_shared<ft::SqliteProfileStore>(folder.path + "/profile.db", storeLog);
        profile = file;
    }
    auto world = ft::bench::EnterGameplay(state, 1, {0, 0, -1, {}}, 0, profile);
    if (!world) return;
    ft::app::Autopilot pilot(*world, 1);
    for (int f = 0; f < 60 * 20; ++f) {
        pilot.BeforeFrame(kFrame);
        world->Tick(kFrame);
    }
    FrameTally tally;
    ft::bench::AllocationSites sites;
    for (auto _ : state) {
        pilot.BeforeFrame(kFrame);
        tally.Tick(state, *world);
    }
    tally.Report(state);
    state.counters["soldiers"] = static_cast<double>(world->FindObjectsOfType<ft::NpcBrain>().size());
    state.counters["goal_allocs"] = 0;
}
BENCHMARK(BM_MissionFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

// Soldiers lined up across the width of the yard in a few rows at their team's end.
void Deploy(ft::World& world, ft::SquadSpawner& squad, int members, float z) {
    squad.spawnPoints.clear();
    const int rows = std::max(1, (members + 24) / 25);
    const int perRow = (members + rows - 1) / rows;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < perRow; ++i) {
            const float x = -44.0f + 88.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(perRow);
            ft::GameObject& p = world.CreateObject("BenchSpawn");
            p.transform().SetPosition({x, 0, z + (z > 0 ? 2.0f : -2.0f) * static_cast<float>(r)});
            squad.spawnPoints.emplace_back(&p);
        }
    squad.maxMembers = members;
    squad.spawnInterval = 0.1f;  // the fallen are replaced at once: the field stays full
    while (squad.spawnedMembers < squad.maxMembers && squad.SpawnMember()) {}
}

// A team deathmatch with N soldiers (half a side) fighting, the player among the allies. The
// target score is out of reach so the match runs on.
void BM_TdmSoldiers(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    auto world = ft::bench::EnterGameplay(state, 1, {0, 0, 0, {}}, 5000);
    if (!world) return;
    world->TickSeconds(10.0f);  // the opening and the countdown
    ft::GameManager* gm = ft::GameManager::instance.get();
    if (!gm || !gm->nPCSpawnerEnemy || !gm->nPCSpawnerFriend) {
        state.SkipWithError("no team deathmatch squads");
        return;
    }
    gm->TargetScore = 1 << 30;
    Deploy(*world, *gm->nPCSpawnerEnemy, soldiers / 2, 34.0f);
    Deploy(*world, *gm->nPCSpawnerFriend, soldiers - soldiers / 2, -34.0f);
    world->TickSeconds(2.0f);  // into contact
    FrameTally tally;
    ft::bench::AllocationSites sites;
    double alive = 0;
    for (auto _ : state) {
        tally.Tick(state, *world);
        alive += static_cast<double>(gm->nPCSpawnerEnemy->members.size() + gm->nPCSpawnerFriend->members.size());
    }
    tally.Report(state);
    alive /= static_cast<double>(std::max<int64_t>(tally.frames, 1));
    state.counters["soldiers"] = alive;
    state.counters["us_per_soldier"] = tally.seconds / static_cast<double>(std::max<int64_t>(tally.frames, 1)) / alive * 1e6;
    // The frame's ceilings: a busy match of 24, and 500 in a quarter of a 60 Hz frame.
    if (soldiers == 24) state.counters["goal_frame_us"] = 200;
    if (soldiers == 500) state.counters["goal_frame_us"] = 4000;
}
BENCHMARK(BM_TdmSoldiers)
    ->Arg(10)
    ->Arg(24)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
