// Benchmarks: a whole level-1 mission played by the autopilot, and the engine's bare frame.
// Build with -DFIRETEAM_BENCH=ON; run build/<preset>/fireteam_bench.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>

#include "BenchKit.h"
#include "app/Autopilot.h"
#include "content/Scenes.h"
#include "platform/engine/NavMesh.h"

namespace {

using ft::bench::Services;

// Wall-clock and CPU seconds spent while one is alive, added to the totals given.
class Spent {
public:
    Spent(double& wall, double& cpu) : wall_(wall), cpu_(cpu), wallAt_(std::chrono::steady_clock::now()), cpuAt_(Cpu()) {}
    ~Spent() {
        wall_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallAt_).count();
        cpu_ += Cpu() - cpuAt_;
    }
    Spent(const Spent&) = delete;
    Spent& operator=(const Spent&) = delete;

private:
    static double Cpu() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double& wall_;
    double& cpu_;
    std::chrono::steady_clock::time_point wallAt_;
    double cpuAt_;
};

// One level-1 mission as a player's run of the program plays it: a fresh world, the screens,
// then the mission, its navigation mesh kept in `meshes` as the program keeps it in the
// user's cache. Returns the simulated seconds of the mission (0 when the screens refused).
// The mission's wall-clock and CPU seconds, its world's unmaking included, are added
// to `wall` and `cpu`.
double PlayLevelOne(benchmark::State& state, uint64_t seed, const std::string& meshes, int maxFrames, bool timed, double& wall,
                    double& cpu) {
    ft::WorldServices services = Services(seed);
    services.cacheDir = meshes;
    auto made = std::make_unique<ft::World>(services);
    ft::World& world = *made;
    ft::content::RegisterScenes(world);
    // The way in is the player's, through the screens; only the mission is counted.
    if (timed) state.PauseTiming();
    world.LoadScene(ft::content::kSplashScene);
    std::string why;
    if (!ft::app::ScreenPilot::PassScreens(world, {0, 0, -1, {}}, why)) {
        if (timed) state.ResumeTiming();
        state.SkipWithError(why.c_str());
        return 0;
    }
    const double frontEnd = world.time().unscaledTime;
    if (timed) state.ResumeTiming();
    Spent spent(wall, cpu);
    ft::app::Autopilot pilot(world, 1);
    const ft::World::NameKey won = world.RememberName("WinScreen"), lost = world.RememberName("LoseScreen");
    for (int f = 0; f < maxFrames && !world.FindRemembered(won) && !world.FindRemembered(lost); ++f) {
        pilot.BeforeFrame(1.0f / 60.0f);
        world.Tick(1.0f / 60.0f);
    }
    state.counters["mesh_builds"] += world.System<ft::NavMesh>().buildCount();
    const double simulated = world.time().unscaledTime - frontEnd;
    made.reset();
    return simulated;
}

// Simulated seconds per second is the figure that matters, over wall-clock time (what a player
// waits, the goal's figure and the program's last line) and over CPU time (steadier on a loaded
// machine). Each run loads the mesh from the cache on disk, as every run of the program after
// its first does; the first run's build is BM_NavMeshBuild's figure.
void BM_LevelOneMission(benchmark::State& state) {
    ft::bench::TempFolder meshes;
    double wall = 0, cpu = 0;
    PlayLevelOne(state, 1, meshes.path, 60, false, wall, cpu);  // the player's first run, which built the mesh, is not counted
    state.counters["mesh_builds"] = 0;
    double simulated = 0;
    wall = cpu = 0;
    for (auto _ : state)
        simulated += PlayLevelOne(state, static_cast<uint64_t>(state.iterations()) + 1, meshes.path, 60 * 120, true, wall, cpu);
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["goal_sim_s_per_wall_s"] = 2000;
}
BENCHMARK(BM_LevelOneMission)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    ft::World world(Services(1));
    for (int i = 0; i < 200; ++i) world.CreateObject("o" + std::to_string(i));
    for (auto _ : state) world.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
