// Benchmarks: a whole level-1 mission played by the autopilot, and the engine's bare frame.
// Build with -DFIRETEAM_BENCH=ON; run build/<preset>/fireteam_bench.
#include <benchmark/benchmark.h>

#include "BenchKit.h"
#include "app/Autopilot.h"
#include "content/Scenes.h"

namespace {

using ft::bench::Services;

// Simulated seconds per wall-clock second is the figure that matters: reported as a counter.
void BM_LevelOneMission(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        ft::World world(Services(static_cast<uint64_t>(state.iterations()) + 1));
        ft::content::RegisterScenes(world);
        // The way in is the player's, through the screens; only the mission is counted.
        state.PauseTiming();
        world.LoadScene(ft::content::kSplashScene);
        std::string why;
        if (!ft::app::ScreenPilot::PassScreens(world, {0, 0, -1, {}}, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        const double frontEnd = world.time().unscaledTime;
        state.ResumeTiming();
        ft::app::Autopilot pilot(world, 1);
        for (int f = 0; f < 60 * 120 && !world.FindRemembered("WinScreen") && !world.FindRemembered("LoseScreen"); ++f) {
            pilot.BeforeFrame(1.0f / 60.0f);
            world.Tick(1.0f / 60.0f);
        }
        simulated += world.time().unscaledTime - frontEnd;
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["goal_sim_s_per_s"] = 2000;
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
