// The fight in the desktop window: a team deathmatch of 24 soldiers (12 a side, the fallen
// replaced at once) at 1280x720, each frame ticked at 1/60 s, drawn and presented. Reports
// frames per second beside the 60 fps goal, and what the fight's own passes take of a frame:
// the soldiers' figures (posing and drawing), the effects, and the gun in hand, beside the
// world's passes (shadows, the lit world, sky, post) and the HUD; cpu_ms is the whole process's
// CPU time a frame, the software renderer's threads with it. Run it on a display; under
// `xvfb-run` with LP_NUM_THREADS=4 it measures Mesa's software renderer.
// FIRETEAM_BENCH_SHOT=FILE.png saves the last frame, to see what was measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "BenchKit.h"
#include "match/GameManager.h"
#include "platform/engine/World.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/window/GameWindow.h"

namespace {

// Soldiers in a row across the yard at their team's end.
void Deploy(ft::World& world, ft::SquadSpawner& squad, int members, float z) {
    squad.spawnPoints.clear();
    for (int i = 0; i < members; ++i) {
        const float x = -30.0f + 60.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(members);
        ft::GameObject& p = world.CreateObject("BenchSpawn");
        p.transform().SetPosition({x, 0, z});
        squad.spawnPoints.emplace_back(&p);
    }
    squad.maxMembers = members;
    squad.spawnInterval = 0.1f;
    while (squad.spawnedMembers < squad.maxMembers && squad.SpawnMember()) {}
}

void BM_WindowDeathmatch24(benchmark::State& state) {
    ft::window::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.settingsPath = "/tmp/fireteam-bench-settings.ini";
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
    win->SetPassTiming(true);
    auto world = ft::bench::EnterGameplay(state, 1, {0, 0, 0, {}}, 5000);
    if (!world) return;
    world->TickSeconds(10.0f);  // the opening and the countdown
    ft::GameManager* gm = ft::GameManager::instance.get();
    if (!gm || !gm->nPCSpawnerEnemy || !gm->nPCSpawnerFriend) {
        state.SkipWithError("no team deathmatch squads");
        return;
    }
    gm->TargetScore = 1 << 30;
    Deploy(*world, *gm->nPCSpawnerEnemy, 12, 20.0f);
    Deploy(*world, *gm->nPCSpawnerFriend, 12, -20.0f);
    for (int i = 0; i < 120; ++i) {  // into contact, drawn so that the figures are posed
        win->PollEvents(*world);
        world->Tick(1.0f / 60.0f);
        win->Draw(*world);
        win->Present();
    }
    using Clock = std::chrono::steady_clock;
    double logic = 0, draw = 0, figures = 0, skin = 0, effects = 0, gun = 0, hud = 0, drawn = 0, particles = 0;
    double shadows = 0, lit = 0, sky = 0, post = 0, calls = 0, tris = 0;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    const double cpu0 = ft::bench::ProcessCpuSeconds();
    for (auto _ : state) {
        win->PollEvents(*world);
        auto t0 = Clock::now();
        world->Tick(1.0f / 60.0f);
        auto t1 = Clock::now();
        win->Draw(*world);
        win->Present();
        auto t2 = Clock::now();
        logic += std::chrono::duration<double>(t1 - t0).count();
        draw += std::chrono::duration<double>(t2 - t1).count();
        frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        const ft::window::PassFigures f = win->passFigures();
        figures += f.figuresMs, skin += f.skinMs, effects += f.effectsMs, gun += f.gunMs, hud += f.hudMs;
        const ft::window::RenderStats& r = win->renderStats();
        shadows += r.shadowMs, lit += r.worldMs, sky += r.skyMs, post += r.postMs;
        calls += r.drawCalls, tris += static_cast<double>(r.triangles);
        drawn += f.figures, particles += f.particles;
    }
    const double frames = static_cast<double>(state.iterations());
    const double cpu = ft::bench::ProcessCpuSeconds() - cpu0;
    if (const char* shot = std::getenv("FIRETEAM_BENCH_SHOT")) {
        win->Draw(*world);
        std::string why;
        if (!win->SaveScreenshot(shot, why)) state.SkipWithError(why.c_str());
    }
    state.counters["fps"] = frames / (logic + draw);
    state.counters["goal_fps"] = 60;
    state.counters["cpu_ms"] = 1000.0 * cpu / frames;
    // The quicker frames say what the frame costs when the machine lets it run; the mean suffers
    // every other program's bursts.
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frame_p10_ms"] = frameMs.empty() ? 0 : frameMs[frameMs.size() / 10];
    state.counters["frame_median_ms"] = frameMs.empty() ? 0 : frameMs[frameMs.size() / 2];
    state.counters["logic_ms"] = 1000.0 * logic / frames;
    state.counters["draw_ms"] = 1000.0 * draw / frames;
    state.counters["shadows_ms"] = shadows / frames;
    state.counters["world_ms"] = lit / frames;
    state.counters["sky_ms"] = sky / frames;
    state.counters["post_ms"] = post / frames;
    state.counters["hud_ms"] = hud / frames;
    state.counters["draw_calls"] = calls / frames;
    state.counters["triangles"] = tris / frames;
    state.counters["figures_ms"] = figures / frames;
    state.counters["skinning_ms"] = skin / frames;
    state.counters["effects_ms"] = effects / frames;
    state.counters["gun_ms"] = gun / frames;
    state.counters["figures"] = drawn / frames;
    state.counters["particles"] = particles / frames;
}
// 20 s of the fight.
BENCHMARK(BM_WindowDeathmatch24)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
