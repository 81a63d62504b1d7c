/*
 * Runs the game in a window, for a player or from a timed script. RunPlay reads its own options,
 * leaves the others to the autoplay parser, then opens profile, window and world in that order and
 * enters the frame loop. Each frame polls events, runs due script lines, applies input, ticks the
 * world, reports, draws, saves pictures and presents. `playTime`, the sum of the ticked steps, is
 * the clock for script lines, autopilot spans and timed screenshots. The profile is saved after
 * the loop however it ended.
 */
#include "app/Play.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutoplayOptions.h"
#include "app/CliProfile.h"
#include "app/MatchEnd.h"
#include "app/ScreenPilot.h"
#include "app/Script.h"
#include "app/ScriptRun.h"
#include "app/Transcript.h"
#include "content/FrontEndScenes.h"
#include "content/Scenes.h"
#include "platform/engine/NavMeshCache.h"
#include "platform/engine/World.h"
#include "platform/framework/ViewCamera.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/window/GameWindow.h"

namespace ft::app {

namespace {

// `at` is in seconds of play time, not wall time. `taken` means attempted: it is set even when
// saving the picture fails, so a failure is reported once and not on every later frame.
struct Shot {
    double at = 0;
    std::string path;
    bool taken = false;
};

// Holds just the options this command reads itself; map, level, seed, profile and the like come
// from AutoplayOptions.
struct PlayOptions {
    int width = 1280, height = 720;
    int frames = 0;  // 0: until the window closes
    int drawEvery = 1;
    std::string script;
    std::vector<Shot> shots;
    bool straightIn = false;  // a mission was named: the screens are passed for the player
};

const char* PlayUsage() {
    return "usage: fireteam play [--map N --level N | --tdm D] [--seed N] [--profile PATH|:memory:] [--quiet]\n"
           "                     [--size WxH] [--frames N] [--script FILE] [--screenshot-at T FILE.png]...\n"
           "  plays in a window from the consent screen, the splash and the menu (or straight into the mission named by\n"
           "  --map/--level/--tdm, through the screens): mouse to look, W A S D to move, left click fires,\n"
           "  right click aims, R reloads, G throws a grenade, 1-9 and the wheel change weapons,\n"
           "  C crouches, Esc pauses, Tab frees the pointer for the buttons on screen, F10 settings, F3 figures\n"
           "  --size WxH               window size in pixels (default 1280x720)\n"
           "  --frames N               quit after N frames\n"
           "  --script FILE            timed input, the language of fireteam run (fireteam run --help):\n"
           "                           wait S, key down|up|press K, mouse move DX DY, mouse down|up left|right,\n"
           "                           wheel N, click WIDGET, press BUTTON, autopilot S, set/expect, load,\n"
           "                           screenshot FILE.png, quit;\n"
           "                           play then ticks at a steady 1/60 s and the window's focus does not\n"
           "                           pause it, so a script replays the same game\n"
           "  --screenshot-at T FILE   save the frame at T seconds of play as PNG (repeatable)\n"
           "  --draw-every N           with --script: draw only every Nth frame (and those with a picture), for fast tests\n"
           "  other options as for autoplay (fireteam autoplay --help)\n";
}

// Accepts 0 despite the name, so callers that need at least 1 check that themselves. Writing !(v
// >= 0) also refuses NaN, which fails every comparison. "12x" is refused because strtod stops at
// the x and *end is not the terminator. `out` is left alone on failure.
bool ParsePositive(const std::string& s, double& out) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || !end || *end || !(v >= 0) || v > 1e6) return false;
    out = v;
    return true;
}

// A script's keyboard and mouse lines, fed to the window as its own events would be.
class WindowDevice : public ScriptDevice {
public:
    explicit WindowDevice(window::GameWindow& w) : win_(w) {}
    bool Key(const std::string& name, bool down) override { return win_.InjectKey(name, down); }
    void MouseMove(float dx, float dy) override { win_.InjectMouseMove(dx, dy); }
    void MouseButton(int button, bool down) override { win_.InjectMouseButton(button, down); }
    void Wheel(float steps) override { win_.InjectWheel(steps); }
    bool Click(World& world, const std::string& widget, std::string& error) override {
        return win_.ClickWidget(world, widget, error);
    }
    void Screenshot(const std::string& path) override { shots.push_back(path); }  // taken once the frame is drawn
    // Filled while the script runs and emptied by RunPlay once the same frame is drawn, since at
    // the time of the script line there is no new picture yet.
    std::vector<std::string> shots;

private:
    window::GameWindow& win_;
};

}  // namespace

// Returns 0 when play ended normally or help was shown, 1 when a script failed, 2 for bad input,
// an unusable profile or a mission that could not be entered, and 3 when no window could be
// opened.
int RunPlay(int argc, char** argv, int first) {
    PlayOptions play;
    // Starts with argv[0] so the collected arguments look like a normal command line, which the
    // second parser reads from index 1.
    std::vector<char*> rest = {argv[0]};
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        auto need = [&](int count) {
            // With argc 5, an option at index 3 can have one value (3 + 1 < 5) but not two.
            if (i + count < argc) return true;
            std::fprintf(stderr, "fireteam play: %s needs %d value%s\n", a.c_str(), count, count > 1 ? "s" : "");
            return false;
        };
        if (a == "--size") {
            if (!need(1)) return 2;
            std::string v = argv[++i];
            int w = 0, h = 0;
            char x = 0, tail = 0;
            // The second %c catches trailing text: "1280x720" fills three fields and passes,
            // "1280x720p" fills four and is refused.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || x != 'x' || w < 160 || h < 120 || w > 7680 ||
                h > 4320) {
                std::fprintf(stderr, "fireteam play: --size '%s' is not a window size (accepted: WxH, 160x120 to 7680x4320)\n",
                             v.c_str());
                return 2;
            }
            play.width = w, play.height = h;
        } else if (a == "--frames") {
            if (!need(1)) return 2;
            double v = 0;
            // ParsePositive caps the value at a million, so the cast to int can't overflow. 2.5 is
            // refused because it differs from its cast, 2.
            if (!ParsePositive(argv[++i], v) || v < 1 || v != static_cast<int>(v)) {
                std::fprintf(stderr, "fireteam play: --frames '%s' is not a number of frames (accepted: 1 or more)\n", argv[i]);
                return 2;
            }
            play.frames = static_cast<int>(v);
        } else if (a == "--draw-every") {
            if (!need(1)) return 2;
            double v = 0;
            if (!ParsePositive(argv[++i], v) || v < 1 || v > 60 || v != static_cast<int>(v)) {
                std::fprintf(stderr, "fireteam play: --draw-every '%s' is not a number of frames (accepted: 1 to 60)\n",
                             argv[i]);
                return 2;
            }
            play.drawEvery = static_cast<int>(v);
        } else if (a == "--script") {
            if (!need(1)) return 2;
            play.script = argv[++i];
        } else if (a == "--screenshot-at") {
            if (!need(2)) return 2;
            double t = 0;
            if (!ParsePositive(argv[++i], t)) {
                std::fprintf(stderr, "fireteam play: --screenshot-at '%s' is not a time in seconds\n", argv[i]);
                return 2;
            }
            play.shots.push_back({t, argv[++i], false});
        } else {
            // These options are noted here and still passed on: the flag makes RunPlay go through
            // the screens, the other parser supplies the values.
            if (a == "--level" || a == "--map" || a == "--tdm") play.straightIn = true;
            rest.push_back(argv[i]);
        }
    }
    std::string error;
    auto parsed = ParseAutoplayOptions(static_cast<int>(rest.size()), rest.data(), 1, error);
    if (!parsed) {
        std::fprintf(stderr, "fireteam play: %s\n", error.c_str());
        return 2;
    }
    AutoplayOptions opt = *parsed;
    // Answered before the script is read and the profile opened, so asking for help touches
    // neither.
    if (opt.help) {
        std::fputs(PlayUsage(), stdout);
        return 0;
    }
    std::vector<ScriptStep> steps;
    if (!play.script.empty()) {
        // Read and parsed before the profile and window are opened, so a faulty script ends the
        // command with nothing started.
        std::ifstream in(play.script);
        if (!in) {
            std::fprintf(stderr, "fireteam play: cannot read the script '%s'\n", play.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto s = ParseScript(text.str(), error);
        if (!s) {
            std::fprintf(stderr, "fireteam play: %s:%s\n", play.script.c_str(), error.c_str());
            return 2;
        }
        steps = std::move(*s);
    }

    auto log = std::make_shared<LogSink>();
    log->SetCapacity(20000);
    auto opened = OpenProfile(opt.profile, ProfileAccess::Play, *log, error);
    if (!opened) {
        PrintLog(*log, 0, stderr, true, error);
        std::fprintf(stderr, "fireteam play: %s\n", error.c_str());
        return 2;
    }
    // Quiet drops warnings here but still prints errors. The returned index lets the frame loop go
    // on after these entries.
    size_t logSeen = PrintLog(*log, 0, stdout, !opt.quiet);
    WorldServices services;
    services.log = log;
    services.seed = opt.seed;
    services.clock = std::make_shared<SystemClock>();
    services.profile = opened->store;
    services.ads = std::make_shared<AdsSdk>();
    // A memory profile has no folder to write beside, so its events go to the recording kind
    // instead of a file.
    if (opened->file)
        services.analytics = std::make_shared<JsonLinesAnalytics>(opened->Folder() + "/analytics.jsonl", *log);
    else
        services.analytics = std::make_shared<RecordingAnalytics>();
    services.analytics->Initialize();
    ProfileStore& profile = *opened->store;
    // The command line counts levels from 1, the screens from 0: --level 1 becomes index 0.
    const int levelIndex = opt.level - 1;

    window::WindowOptions wopt;
    wopt.width = play.width;
    wopt.height = play.height;
    // The game's buttons the keys stand for.
    wopt.actionButtons = KeyedButtons();
    // A scripted window may lose focus while it runs, and a pause then would change the replay.
    wopt.pauseOnFocusLoss = play.script.empty();
    auto win = window::GameWindow::Open(wopt, error);
    if (!win) {
        std::fprintf(stderr, "fireteam play: %s (try: fireteam autoplay)\n", error.c_str());
        return 3;
    }

    services.cacheDir = navcache::DefaultDir();  // a level's mesh is built once, not every run
    World world(services);
    content::RegisterScenes(world);
    // The game starts where it always does, at the consent screen; a named mission is entered through
    // the front end's own buttons, as autoplay goes in.
    world.LoadScene(content::kConsentScene);
    // Saved even on failure, because the screens passed so far may already have changed the
    // profile.
    if (play.straightIn && !app::ScreenPilot::PassScreens(world, {opt.map, levelIndex, opt.tdm, {}}, error)) {
        profile.Save();
        std::fprintf(stderr, "fireteam play: %s\n", error.c_str());
        return 2;
    }
    Transcript transcript(world, stdout, opt.quiet);
    const std::string where =
        play.straightIn ? world.activeScene().name + ", map " + std::to_string(opt.map) + ", level " + std::to_string(opt.level)
                        : std::string("the consent screen");
    transcript.Line("scene: " + where + ", seed " + std::to_string(opt.seed) + ", in a " + std::to_string(win->width()) + "x" +
                    std::to_string(win->height()) + " window");
    ScriptPlayer script(std::move(steps));
    WindowDevice device(*win);
    std::unique_ptr<Autopilot> pilot;
    const bool scripted = !play.script.empty();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double playTime = 0, logicTotal = 0, drawTotal = 0;
    int frame = 0;
    bool failed = false;
    // The first frame has no earlier one to measure, so it uses the steady step in both modes.
    float dt = 1.0f / 60.0f;
    const auto wallStart = Clock::now();
    for (;; ++frame) {
        // Checked before any work, so --frames 1 ticks exactly one frame and leaves `frame` at 1.
        if (play.frames > 0 && frame >= play.frames) break;
        if (!win->PollEvents(world)) break;
        std::vector<std::string> problems, ran;
        // Runs between PollEvents and ApplyInput, so keys and mouse moves it injects are in place
        // before input reaches this frame's tick.
        script.Run(playTime, world, device, problems, ran);
        for (auto& r : ran) transcript.Event(r);
        for (auto& p : problems) transcript.Event("warning: " + p);
        if (script.failed()) {
            transcript.Line("error: " + script.failure());
            failed = true;
            break;
        }
        // Tested after the lines that ran have been reported, so they still appear in the
        // transcript.
        if (script.quitRequested()) break;
        win->ApplyInput(world);
        // The pilot exists just while the script asks for it. Once reset, a later autopilot line
        // gets a new one, started again from the same seed and without the old one's state.
        if (script.autopilot(playTime)) {
            if (!pilot) pilot = std::make_unique<Autopilot>(world, opt.seed);
            pilot->BeforeFrame(dt);
        } else {
            pilot.reset();
        }
        // Set every frame because a scene load can bring another camera and the setting can change
        // during play. The test covers a world without a main camera.
        if (ViewCamera* view = ViewCamera::Main(world)) view->fieldOfView = win->settings().fieldOfView;

        auto t0 = Clock::now();
        world.Tick(dt);
        auto t1 = Clock::now();
        // As headless: the autopilot's line ends with the match, seen after the frame.
        if (script.autopilot(playTime + dt) && !EndScreenResult(world).empty()) script.EndAutopilot(playTime + dt);
        transcript.AfterFrame();
        // Prints what was logged since the last look. logSeen moves on in quiet mode too, where
        // both warnings and errors are left out.
        const auto& entries = log->Entries();
        for (; logSeen < entries.size(); ++logSeen)
            if (entries[logSeen].level >= LogLevel::Warning && !opt.quiet)
                transcript.Event(std::string(entries[logSeen].level == LogLevel::Error ? "error: " : "warning: ") +
                                 entries[logSeen].text);
        for (auto& line : win->TakeLog()) transcript.Event("window: " + line);

        // A scripted run may skip drawing frames nobody looks at; a picture is always drawn.
        bool shotDue = !device.shots.empty();
        for (const Shot& shot : play.shots) shotDue = shotDue || (!shot.taken && playTime + 1e-9 >= shot.at);
        // With a script and --draw-every 3, frames 0, 3 and 6 are drawn. Without a script every
        // frame is.
        const bool draw = !scripted || play.drawEvery <= 1 || frame % play.drawEvery == 0 || shotDue;
        if (draw) win->Draw(world);
        // Pictures are saved after Draw and before Present, while the frame just drawn is still
        // the current one.
        for (const std::string& path : device.shots) {
            if (win->SaveScreenshot(path, error))
                transcript.Event("screenshot " + path);
            else
                transcript.Event("warning: screenshot not saved: " + error);
        }
        device.shots.clear();
        for (Shot& shot : play.shots)
            if (!shot.taken && playTime + 1e-9 >= shot.at) {
                shot.taken = true;
                if (win->SaveScreenshot(shot.path, error))
                    transcript.Event("screenshot " + shot.path);
                else
                    transcript.Event("warning: screenshot not saved: " + error);
            }
        if (draw) win->Present();
        auto t2 = Clock::now();
        // The drawing figure runs from the end of the tick to after Present, so it includes the
        // transcript, screenshots and any wait for the display.
        const double logicMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double drawMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
        logicTotal += logicMs, drawTotal += drawMs;
        win->SetFrameTimes({logicMs, drawMs});

        // Adds the step just ticked, so it must come before dt is replaced for the next frame.
        playTime += dt;
        // For a player the next step is the time since the last frame, held between 0.0005 and 0.1
        // s. A stall of 2 s therefore ticks 0.1 s and play time falls behind the wall clock,
        // rather than the world taking one huge step.
        auto now = Clock::now();
        // A script replays the same game at a steady step; a player gets the measured frame.
        dt = scripted ? 1.0f / 60.0f : std::min(0.1f, std::max(0.0005f, std::chrono::duration<float>(now - last).count()));
        last = now;
    }
    profile.Save();
    // Names the pictures whose time was not reached, so a script's user does not look for a file
    // that was not written.
    for (const Shot& shot : play.shots)
        if (!shot.taken) transcript.Line("warning: no screenshot at " + std::to_string(shot.at) + " s: play ended first");
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    // Closing the window at the first poll leaves 0 frames, and the averages would divide by zero.
    // As an example, 600 frames in 10 s give 16.67 ms a frame and 60.0 fps. Frames skipped by
    // --draw-every count too, which lowers the drawing average.
    if (frame > 0) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "frames %d in %.2f s: %.2f ms a frame (logic %.2f ms, drawing %.2f ms), %.1f fps", frame,
                      wall, 1000.0 * wall / frame, logicTotal / frame, drawTotal / frame, wall > 0 ? frame / wall : 0.0);
        transcript.Line(buf);
    }
    return failed ? 1 : 0;
}

}  // namespace ft::app
