// The desktop window's frame: a battlefield played by the autopilot in a 1280x720 window at the
// "medium" preset, each frame ticked at 1/60 s, drawn and presented. One case per battlefield
// (the yard of War Zone's first levels, its outskirts, Arabian City, China Town, the survival
// arena, the deathmatch arena, free mode's forest camp). Reports frames per second beside the
// 60 fps goal, the worst frame after loading, the time the logic and the drawing take, the 3D
// view's draw calls, triangles and GPU time per pass, the battlefield's asset load, and the
// process's CPU time a frame (the software renderer's threads too: steadier on a loaded machine).
// Run it on a display; under `xvfb-run` it measures Mesa's software renderer
// (LP_NUM_THREADS=4 for the goal's four threads).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "BenchKit.h"
#include "app/Autopilot.h"
#include "app/ScreenPilot.h"
#include "content/LevelTable.h"
#include "content/Scenes.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/ProfileStore.h"
#include "platform/window/GameWindow.h"
#include "progression/profile/ProfileKeys.h"

namespace {

struct Field {
    const char* name;
    int map, levelIndex, tdm;
};
const Field kFields[] = {
    {"yard", 0, 0, -1},
    {"outskirts", 0, 14, -1},
    {"arabian", 1, 0, -1},
    {"china", 3, 0, -1},
    {"survival", 2, 0, -1},
    {"arena", 0, 0, 0},
    {"forest", ft::content::kFreeModeMap, 0, -1},
};

void BM_WindowFrame1280x720(benchmark::State& state) {
    const Field& field = kFields[state.range(0)];
    state.SetLabel(field.name);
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
    win->settings().quality = "medium";
    win->settings().antialiasing = "off";
    win->settings().resolutionScale = 1.0f;
    ft::WorldServices s;
    s.profile = std::make_shared<ft::MemoryProfileStore>();
    s.analytics = std::make_shared<ft::RecordingAnalytics>();
    s.clock = std::make_shared<ft::FixedClock>();
    // Every level open and coins for the deathmatch's fee, so each battlefield is one errand away.
    for (const char* key : {ft::keys::Env_1, ft::keys::Env_2, ft::keys::China, ft::keys::Env_4}) s.profile->SetInt(key, 39);
    s.profile->SetInt(ft::keys::Env_3, 9);
    s.profile->SetInt(ft::keys::Coins, 100000);
    ft::World world(s);
    ft::content::RegisterScenes(world);
    world.LoadScene(ft::content::kSplashScene);
    if (!ft::app::ScreenPilot::PassScreens(world, {field.map, field.levelIndex, field.tdm, {}}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ft::app::Autopilot pilot(world, 1);
    using Clock = std::chrono::steady_clock;
    double logic = 0, draw = 0, worst = 0, shadow = 0, sky = 0, view = 0, fight = 0, post = 0, calls = 0, tris = 0;
    int frames = 0;
    const double cpu0 = ft::bench::ProcessCpuSeconds();
    for (auto _ : state) {
        win->PollEvents(world);
        pilot.BeforeFrame(1.0f / 60.0f);
        auto t0 = Clock::now();
        world.Tick(1.0f / 60.0f);
        auto t1 = Clock::now();
        win->Draw(world);
        win->Present();
        auto t2 = Clock::now();
        const double l = std::chrono::duration<double>(t1 - t0).count(), d = std::chrono::duration<double>(t2 - t1).count();
        logic += l, draw += d;
        // The first frames load the place's models and textures; "worst" is the steady play after.
        if (++frames > 30) worst = std::max(worst, l + d);
        const ft::window::RenderStats& r = win->renderStats();
        shadow += r.shadowMs, sky += r.skyMs, view += r.worldMs, fight += r.effectsMs, post += r.postMs;
        calls += r.drawCalls, tris += static_cast<double>(r.triangles);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = 1000.0 * (ft::bench::ProcessCpuSeconds() - cpu0) / n;
    state.counters["fps"] = n / (logic + draw);
    state.counters["goal_fps"] = 60;
    state.counters["worst_frame_ms"] = 1000.0 * worst;
    state.counters["logic_ms"] = 1000.0 * logic / n;
    state.counters["draw_ms"] = 1000.0 * draw / n;
    state.counters["draw_calls"] = calls / n;
    state.counters["triangles"] = tris / n;
    state.counters["gpu_shadow_ms"] = shadow / n;
    state.counters["gpu_sky_ms"] = sky / n;
    state.counters["gpu_world_ms"] = view / n;
    state.counters["gpu_fight_ms"] = fight / n;
    state.counters["gpu_post_ms"] = post / n;
    state.counters["load_ms"] = win->renderStats().loadMs;
    state.counters["load_goal_ms"] = 1000;
}
// 10 s of play at each battlefield: the briefing and the approach.
BENCHMARK(BM_WindowFrame1280x720)->DenseRange(0, 6)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
