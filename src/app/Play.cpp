#include "app/Play.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutoplayOptions.h"
#include "app/Cli.h"
#include "app/GameSounds.h"
#include "app/MatchEnd.h"
#include "app/PadAim.h"
#include "app/PlayOptions.h"
#include "app/ScreenPilot.h"
#include "app/Script.h"
#include "app/ScriptRun.h"
#include "app/Session.h"
#include "app/Transcript.h"
#include "app/Watch.h"
#include "app/WindowContent.h"
#include "content/FrontEndScenes.h"
#include "content/LevelTable.h"
#include "content/Scenes.h"
#include "platform/engine/Device.h"
#include "platform/engine/World.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/Assets.h"
#include "platform/window/GameWindow.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::app {

namespace {

// Keeps a replay as play goes: the header (version, seed, the input settings, the match entered),
// then every input change under the frame it came on, in the script language. Written out at the
// end with --record, and whenever the player asks on the pause menu or an end screen.
class ReplayRecorder {
public:
    void Header(const std::string& line) { text_ += line + "\n"; }
    void Line(int frame, const std::string& line) {
        if (frame != lastFrame_) {
            text_ += "frame " + std::to_string(frame) + "\n";
            lastFrame_ = frame;
        }
        text_ += line + "\n";
    }
    // The replay up to `frame`, where it quits; written beside and renamed over, so a crash leaves no half file.
    bool Save(const std::string& path, int frame, std::string& error) const {
        std::string text = text_;
        if (frame != lastFrame_) text += "frame " + std::to_string(frame) + "\n";
        text += "quit\n";
        const std::string tmp = path + ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            if (!(out << text) || !out.flush()) {
                error = "cannot write the replay '" + path + "'";
                return false;
            }
        }
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            std::remove(tmp.c_str());
            error = "cannot write the replay '" + path + "'";
            return false;
        }
        return true;
    }

private:
    std::string text_;
    int lastFrame_ = -1;
};

// Where "Save replay" keeps a replay when --record named no file: beside the saved profile's folder.
std::string NewReplayPath(std::string& error) {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    const std::string dir = base + "/fireteam/replays";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the folder " + dir + " (" + ec.message() + ")";
        return "";
    }
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", std::localtime(&now));
    std::string path = dir + "/" + stamp + ".replay";
    for (int n = 2; std::filesystem::exists(path, ec); ++n) path = dir + "/" + stamp + "-" + std::to_string(n) + ".replay";
    return path;
}

// Script lines that act on the game by themselves, not through the controls: a replay keeps them as written.
bool ActsDirectly(const std::string& source) {
    const std::string word = source.substr(0, source.find(' '));
    return word == "press" || word == "set" || word == "load" || word == "autopilot" || word == "enter" || word == "setting";
}

// A script's keyboard and mouse lines, fed to the window as its own events would be.
class WindowDevice : public ScriptDevice {
public:
    explicit WindowDevice(window::GameWindow& w) : win_(w) {}
    bool Key(const std::string& name, bool down) override { return win_.InjectKey(name, down); }
    void MouseMove(float dx, float dy) override { win_.InjectMouseMove(dx, dy); }
    bool Type(const std::string& text) override { return win_.InjectText(text); }
    void MouseButton(int button, bool down) override { win_.InjectMouseButton(button, down); }
    void Wheel(float steps) override { win_.InjectWheel(steps); }
    bool Click(World& world, GameObject& widget, std::string& error) override { return win_.ClickWidget(world, widget, error); }
    // Taken once the frame is drawn; a relative name goes into the pictures folder.
    void Screenshot(const std::string& path) override {
        shots.push_back(pictures.empty() || (!path.empty() && path[0] == '/') ? path : pictures + "/" + path);
    }
    bool PadPlug(World& world, bool plugged, std::string& error) override { return win_.InjectPadPlug(world, plugged, error); }
    bool PadButton(World& world, const std::string& name, bool down) override {
        return win_.InjectPadButton(world, name, down);
    }
    bool PadAxis(World& world, const std::string& name, float value) override { return win_.InjectPadAxis(world, name, value); }
    // A replay's input settings hold for this run; the player's own file is not rewritten for them.
    void Setting(const std::string& key, const std::string& value) override { win_.settings().Set(key, value); }
    std::vector<std::string> shots;
    std::string pictures;

private:
    window::GameWindow& win_;
};

}  // namespace

int RunPlay(int argc, char** argv, int first) {
    std::string error;
    auto parsed = ParsePlayOptions(argc, argv, first, error);
    if (!parsed) {
        std::fprintf(stderr, "fireteam play: %s\n", error.c_str());
        return 2;
    }
    PlayOptions play = std::move(*parsed);
    const AutoplayOptions& opt = play.game;
    if (play.help) {
        std::fputs(PlayUsage().c_str(), stdout);
        return 0;
    }
    std::vector<ScriptStep> steps;
    if (!play.script.empty()) {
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
        if (!TakeHeader(steps, play.script, play.seedGiven, play.game.seed, error)) {
            std::fprintf(stderr, "fireteam play: %s\n", error.c_str());
            return 2;
        }
    }
    ReplayRecorder recorder;
    if (!play.record.empty()) {
        // Refused now rather than after the match is played.
        std::ofstream probe(play.record, std::ios::app);
        if (!probe) {
            std::fprintf(stderr, "fireteam play: cannot write the replay '%s'\n", play.record.c_str());
            return 2;
        }
    }

    auto session = Session::Open(opt, "play");
    if (!session) return 2;
    ProfileStore& profile = session->profile();
    if (opt.coins >= 0 && !profile.HasKey(keys::Coins)) profile.SetInt(keys::Coins, opt.coins);
    World& world = session->world();
    const int levelIndex = opt.level - 1;

    window::WindowOptions wopt;
    wopt.width = play.width;
    wopt.height = play.height;
    // The game's buttons the keys stand for.
    wopt.actionButtons = KeyedButtons();
    wopt.pictures = ScreenPictures(window::AssetPath("icons"));  // the made gun icons, where there are some
    wopt.dialogs = ScreenDialogs();
    wopt.padGlyphs = {{"PauseButton", "START"}, {"InjectionButton", "Y"}, {"GrenadeCaption", "LB"}};
    // A script replays the same game whatever has the focus; a watched autopilot plays on as a
    // broadcast does, and the person watching pauses it with the watch keys.
    wopt.pauseOnFocusLoss = play.script.empty() && !play.watch;
    wopt.sounds = GameSoundTable();
    auto win = window::GameWindow::Open(wopt, error);
    if (!win) {
        std::fprintf(stderr, "fireteam play: %s (try: fireteam autoplay)\n", error.c_str());
        return 3;
    }
    win->SetAimTarget(PadAimTarget);
    int frame = 0;
    {
        recorder.Header("# A replay: fireteam run FILE plays it headless, fireteam play --script FILE in the window");
        recorder.Header(std::string("version ") + Version());
        recorder.Header("seed " + std::to_string(opt.seed));
        for (const auto& [key, value] : win->settings().PlayLines()) recorder.Header("setting " + key + " " + value);
        static const char* const kTdm[] = {"easy", "medium", "hard"};
        if (play.straightIn)
            recorder.Header(opt.free       ? std::string("enter free")
                            : opt.tdm >= 0 ? std::string("enter tdm ") + kTdm[opt.tdm]
                                           : "enter map " + std::to_string(opt.map) + " level " + std::to_string(opt.level));
        win->SetRecorder([&](const std::string& line) { recorder.Line(frame, line); });
    }

    // The game starts where it always does, at the consent screen; a named mission is entered through
    // the front end's own buttons, as autoplay goes in.
    world.LoadScene(content::kConsentScene);
    const int map = opt.free ? content::kFreeModeMap : opt.map;
    if (play.straightIn && !app::ScreenPilot::PassScreens(world, {map, opt.free ? 0 : levelIndex, opt.tdm, {}}, error)) {
        return session->Refuse(error);
    }
    Transcript transcript(world, stdout, opt.quiet);
    static const char* const kDifficulty[] = {"easy", "medium", "hard"};
    const std::string where =
        !play.straightIn ? std::string("the consent screen")
        : opt.free       ? world.activeScene().name + ", free mode"
        : opt.tdm >= 0   ? world.activeScene().name + ", " + kDifficulty[opt.tdm] + " team deathmatch"
                       : world.activeScene().name + ", map " + std::to_string(opt.map) + ", level " + std::to_string(opt.level);
    transcript.Line("scene: " + where + ", seed " + std::to_string(opt.seed) + ", in a " + std::to_string(win->width()) + "x" +
                    std::to_string(win->height()) + " window");
    ScriptPlayer script(std::move(steps));
    std::unique_ptr<Watcher> watcher;
    if (play.watch)
        watcher =
            std::make_unique<Watcher>(world, opt.seed, !play.straightIn, play.watchSpeed, play.watchView == 1, transcript);
    WindowDevice device(*win);
    device.pictures = play.pictures;
    if (!play.pictures.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(play.pictures, ec);
    }
    std::unique_ptr<Autopilot> pilot;
    const bool scripted = !play.script.empty();
    using Clock = std::chrono::steady_clock;
    // Every frame is one steady 1/60 s step, so that what is played can be replayed as it was; a
    // person's play keeps the step to the wall clock (a script's runs as fast as it can).
    constexpr auto kStep = std::chrono::microseconds(16667);
    auto due = Clock::now();
    int undrawn = 0;
    double playTime = 0, logicTotal = 0, drawTotal = 0;
    int problemLines = 0;
    constexpr float dt = 1.0f / 60.0f;
    // The menu's Exit closes the window, as the window's own close does.
    auto quitFromMenu = [&] { return world.device().quitRequested(); };
    const auto wallStart = Clock::now();
    for (;; ++frame) {
        if (play.frames > 0 && frame >= play.frames) break;
        if (!win->PollEvents(world)) break;
        if (scripted && play.quitAtEnd && script.finished()) break;  // after the last line's frame, and its picture
        std::vector<std::string> problems, ran;
        script.Run(playTime, world, device, problems, ran);
        for (auto& r : ran) {
            transcript.Event(r);
            const size_t colon = r.find(": ");
            if (colon != std::string::npos && ActsDirectly(r.substr(colon + 2))) recorder.Line(frame, r.substr(colon + 2));
        }
        for (auto& p : problems) transcript.Event("warning: " + p);
        problemLines += static_cast<int>(problems.size());
        if (script.failed() || script.quitRequested() || quitFromMenu()) break;
        if (watcher) watcher->Steer(*win);
        win->ApplyInput(world, dt);
        if (ViewCamera* view = ViewCamera::Main(world)) view->fieldOfView = win->settings().fieldOfView;

        // One step a frame; watching, none while paused, or several to speed it up.
        const int ticks = watcher ? watcher->Ticks(frame) : 1;
        auto t0 = Clock::now();
        bool quit = false;
        for (int k = 0; k < ticks && !quit; ++k) {
            if (watcher) watcher->BeforeTick(dt);
            if (script.autopilot(playTime)) {
                if (!pilot) pilot = std::make_unique<Autopilot>(world, opt.seed);
                pilot->BeforeFrame(dt);
            } else {
                pilot.reset();
            }
            world.Tick(dt);
            quit = quitFromMenu();
            if (watcher) watcher->AfterTick(dt);
            // As headless: the autopilot's line ends with the match, seen after the frame.
            if (script.autopilot(playTime + dt) && !EndScreenResult(world).empty()) script.EndAutopilot(playTime + dt);
            transcript.AfterFrame();
            session->RelayLog(transcript);
            if (k + 1 < ticks) playTime += dt;
        }
        auto t1 = Clock::now();
        if (quit) break;
        if (world.device().TakeReplaySaveRequest()) {
            const std::string path = play.record.empty() ? NewReplayPath(error) : play.record;
            if (!path.empty() && recorder.Save(path, frame + 1, error))
                transcript.Event("replay saved to " + path);
            else
                transcript.Event("warning: replay not saved: " + error);
        }
        if (watcher) {
            watcher->Show(*win);
            if (play.quitAtEnd && watcher->matchEnded()) break;
        }
        for (auto& line : win->TakeLog()) transcript.Event("window: " + line);

        // A scripted run may skip drawing frames nobody looks at; a picture is always drawn.
        bool shotDue = !device.shots.empty();
        for (const PlayOptions::Shot& shot : play.shots) shotDue = shotDue || (!shot.taken && playTime + 1e-9 >= shot.at);
        // Once the script is over the window is the player's: every frame drawn, at the measured
        // step. A run still bounded by frames or waiting for a picture by play time stays steady.
        bool shotPending = false;
        for (const PlayOptions::Shot& shot : play.shots) shotPending = shotPending || !shot.taken;
        // A run bounded by frames is a test's or a picture's: it too goes as fast as it can.
        const bool fast = (scripted && (!script.finished() || shotPending)) || play.frames > 0;
        // Behind the wall clock (a slow machine), a few frames go undrawn to catch up.
        const bool behind = !fast && Clock::now() > due + 2 * kStep && undrawn < 3;
        const bool draw = shotDue || (fast ? play.drawEvery <= 1 || frame % play.drawEvery == 0 : !behind);
        undrawn = draw ? 0 : undrawn + 1;
        if (draw) win->Draw(world);
        for (const std::string& path : device.shots) {
            if (win->SaveScreenshot(path, error))
                transcript.Event("screenshot " + path);
            else
                transcript.Event("warning: screenshot not saved: " + error);
        }
        device.shots.clear();
        for (PlayOptions::Shot& shot : play.shots)
            if (!shot.taken && playTime + 1e-9 >= shot.at) {
                shot.taken = true;
                if (win->SaveScreenshot(shot.path, error))
                    transcript.Event("screenshot " + shot.path);
                else
                    transcript.Event("warning: screenshot not saved: " + error);
            }
        if (draw) win->Present();
        auto t2 = Clock::now();
        const double logicMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double drawMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
        logicTotal += logicMs, drawTotal += drawMs;
        win->SetFrameTimes({logicMs, drawMs});

        playTime += dt;
        const auto now = Clock::now();
        if (fast) {
            due = now;
        } else {
            due += kStep;
            if (now < due)
                std::this_thread::sleep_until(due);
            else if (now - due > std::chrono::milliseconds(250))
                due = now;  // a long stall (the window dragged, the machine busy): no rush to make it up
        }
    }
    profile.Save();
    if (!play.record.empty()) {
        if (recorder.Save(play.record, frame, error))
            transcript.Line("replay written to " + play.record + " (" + std::to_string(frame) + " frames)");
        else
            transcript.Line("error: " + error);
    }
    for (const PlayOptions::Shot& shot : play.shots)
        if (!shot.taken) transcript.Line("warning: no screenshot at " + std::to_string(shot.at) + " s: play ended first");
    int status = 0;
    if (scripted)
        status = CloseScript(transcript, script, {problemLines, quitFromMenu(), 0.0, world.activeScene().name});
    else if (quitFromMenu())
        transcript.Line("the game was quit from the menu");
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    if (frame > 0) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "frames %d in %.2f s: %.2f ms a frame (logic %.2f ms, drawing %.2f ms), %.1f fps", frame,
                      wall, 1000.0 * wall / frame, logicTotal / frame, drawTotal / frame, wall > 0 ? frame / wall : 0.0);
        transcript.Line(buf);
    }
    return status;
}

}  // namespace ft::app
