// The desktop window's frame: the level-1 mission played by the autopilot in a 1280x720 window,
// each frame ticked at 1/60 s, drawn and presented. Reports frames per second beside the 30 fps
// floor, and the time the game's logic and the drawing take of each frame. Run it on a display;
// under `xvfb-run` it measures Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/Autopilot.h"
#include "app/ScreenPilot.h"
#include "content/Scenes.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/window/GameWindow.h"

namespace {

void BM_WindowFrame1280x720(benchmark::State& state) {
    ft::window::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.settingsPath = "/tmp/fireteam-bench-settings.ini";  // the player's own settings stay out of it
    std::string error;
    auto win = ft::window::GameWindow::Open(options, error);
    if (!win) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    win->settings().vsync = false;
    ft::WorldServices s;
    s.profile = std::make_shared<ft::MemoryProfileStore>();
    s.analytics = std::make_shared<ft::RecordingAnalytics>();
    s.clock = std::make_shared<ft::FixedClock>();
    ft::World world(s);
    ft::content::RegisterScenes(world);
    world.LoadScene(ft::content::kSplashScene);
    if (!ft::app::ScreenPilot::PassScreens(world, {0, 0, -1, {}}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ft::app::Autopilot pilot(world, 1);
    using Clock = std::chrono::steady_clock;
    double logic = 0, draw = 0;
    for (auto _ : state) {
        win->PollEvents(world);
        pilot.BeforeFrame(1.0f / 60.0f);
        auto t0 = Clock::now();
        world.Tick(1.0f / 60.0f);
        auto t1 = Clock::now();
        win->Draw(world);
        win->Present();
        auto t2 = Clock::now();
        logic += std::chrono::duration<double>(t1 - t0).count();
        draw += std::chrono::duration<double>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / (logic + draw);
    state.counters["floor_fps"] = 30;
    state.counters["logic_ms"] = 1000.0 * logic / frames;
    state.counters["draw_ms"] = 1000.0 * draw / frames;
    state.counters["logic_share"] = logic / (logic + draw);
}
// 40 s of play: the briefing, the approach and the first firefight.
BENCHMARK(BM_WindowFrame1280x720)->Iterations(2400)->Unit(benchmark::kMillisecond);

}  // namespace
