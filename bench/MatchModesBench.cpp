// Benchmarks of the other modes beside the level-1 mission of the same run: two simulated minutes
// of a team deathmatch (eleven soldiers and the player) and of survival level 1.
#include <benchmark/benchmark.h>

#include "BenchKit.h"
#include "app/Autopilot.h"
#include "content/Scenes.h"

namespace {

void PlayTwoMinutes(benchmark::State& state, int map, int tdm) {
    double simulated = 0;
    for (auto _ : state) {
        // The coins pay the team deathmatch's entry fee.
        ft::World world(ft::bench::Services(static_cast<uint64_t>(state.iterations()) + 1, 5000));
        ft::content::RegisterScenes(world);
        state.PauseTiming();
        world.LoadScene(ft::content::kSplashScene);
        std::string why;
        if (!ft::app::ScreenPilot::PassScreens(world, {map, 0, tdm, {}}, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        const double frontEnd = world.time().unscaledTime;
        state.ResumeTiming();
        ft::app::Autopilot pilot(world, 1);
        for (int f = 0; f < 60 * 120; ++f) {
            pilot.BeforeFrame(1.0f / 60.0f);
            world.Tick(1.0f / 60.0f);
        }
        simulated += world.time().unscaledTime - frontEnd;
    }
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);  // over CPU time
}

void BM_TeamDeathmatchTwoMinutes(benchmark::State& state) { PlayTwoMinutes(state, 0, 0); }
BENCHMARK(BM_TeamDeathmatchTwoMinutes)->Unit(benchmark::kMillisecond);

void BM_SurvivalLevelOneTwoMinutes(benchmark::State& state) { PlayTwoMinutes(state, 2, -1); }
BENCHMARK(BM_SurvivalLevelOneTwoMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
