/*
 * Runs a script to its end without a window. RunScript checks the options, the script and its
 * header before a Session is opened, so a refusal up to there leaves the profile untouched. Then
 * each frame goes the same way: the script's due lines act on the HeadlessDevice, the device hands
 * its input to the world, the autopilot adds its own if its time is running, the world ticks, and
 * the Transcript reports what changed. The loop ends with the script, a quit, the time limit or a
 * profile file that gave up; after that the profile is saved and CloseScript turns the outcome
 * into the exit status.
 */
#include "app/ScriptRun.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutoplayOptions.h"
#include "app/CliOptions.h"
#include "app/MatchEnd.h"
#include "app/PadAim.h"
#include "app/ScreenPilot.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/Transcript.h"
#include "app/WindowContent.h"
#include "content/Scenes.h"
#include "platform/engine/World.h"
#include "platform/window/Controls.h"
#include "platform/window/Settings.h"

namespace ft::app {

namespace {
// Game time moves by this fixed step and not by the wall clock, so a wait of 2 s lasts about 120
// frames however fast the machine is.
constexpr float kFrame = 1.0f / 60.0f;
// Widgets are laid out on this canvas; a headless click lands where it would on a window of its size.
constexpr int kScreenW = 1920, kScreenH = 1080;

// The keyboard and mouse without a window: the same controls, default key bindings.
class HeadlessDevice : public ScriptDevice {
public:
    HeadlessDevice() : controls(KeyedButtons(), ScreenDialogs()) { controls.SetAimTarget(PadAimTarget); }
    bool Key(const std::string& name, bool down) override {
        // The script's name is translated first; an empty result means there is no such key, and
        // the controls are left as they were.
        const std::string key = window::Controls::KeyName(name);
        if (key.empty()) return false;
        controls.Key(key, down);
        return true;
    }
    void MouseMove(float dx, float dy) override { controls.MouseMove(dx, dy); }
    bool Type(const std::string& text) override { return controls.TypeText(text); }
    void MouseButton(int button, bool down) override { controls.MouseButton(button, down); }
    void Wheel(float steps) override { controls.Wheel(steps); }
    bool Click(World& world, GameObject& widget, std::string& error) override {
        return controls.ClickWidget(world, widget, kScreenW, kScreenH, error);
    }
    // A pad as the window's SDL events give it: pulling out the playing one pauses.
    bool PadPlug(World& world, bool plugged, std::string& error) override {
        // Plugging in twice, or pulling out a pad that is not there, is a line that cannot be
        // carried out: the state stays and the error says which it was.
        if (plugged == padIn) {
            error = plugged ? "a pad is plugged in already" : "no pad is plugged in";
            return false;
        }
        padIn = plugged;
        if (!plugged) {
            controls.PadReleased();
            // The pause is pressed only while game time runs; at a timeScale of 0 no press is
            // sent.
            if (world.time().timeScale > 0) controls.PressAction(world, "pause");
        }
        return true;
    }
    bool PadButton(World&, const std::string& name, bool down) override {
        // Without a pad the input is dropped and false is returned, which is the player's sign
        // that the line could not be done.
        if (padIn) controls.PadButton(name, down);
        return padIn;
    }
    bool PadAxis(World&, const std::string& name, float value) override {
        if (padIn) controls.PadAxis(name, value);
        return padIn;
    }
    void Setting(const std::string& key, const std::string& value) override { settings.Set(key, value); }
    bool padIn = false;
    // The frame's keys and mouse into the player's controls; the window's own keys do nothing here.
    void Apply(World& world) {
        for (const std::string& action : controls.PressedActions(settings))
            if (action != "pointer" && action != "settings" && action != "overlay") controls.PressAction(world, action);
        // The third argument is true while the world does not ask for a pointer. It is worked out
        // after the actions above were pressed, so one that changes this already counts in the
        // same frame.
        controls.Apply(world, settings, !controls.PointerWanted(world), kScreenW, kScreenH);
    }
    window::Controls controls;
    window::Settings settings;
};
}  // namespace

int RunScript(int argc, char** argv, int first) {
    AutoplayOptions opt;
    // Set before the options are parsed, so that --max-seconds can replace it.
    opt.maxSeconds = 3600.0f;
    std::vector<std::string> args;
    CliOptions cli("run", "plays SCRIPT headless from the consent screen at 1/60 s (the language: fireteam run --help)");
    cli.UInt64("--seed", opt.seed, "random seed, a whole number 0 to 18446744073709551615 (default 1)")
        .Text("--profile", opt.profile, "PATH",
              "saved profile file (default: the user's data directory); :memory: keeps nothing")
        .Seconds("--max-seconds", opt.maxSeconds, 1, 86400, "simulated seconds before giving up, 1 to 86400 (default 3600)")
        .Flag("--quiet", opt.quiet, "print only what went wrong and the last lines")
        .Arguments(args, 1, "SCRIPT");
    std::string error;
    if (!cli.Parse(argc, argv, first, error)) {
        std::fprintf(stderr, "fireteam run: %s\n", error.c_str());
        return 2;
    }
    // Help is answered before a SCRIPT is asked for, so `fireteam run --help` needs no file.
    if (cli.HelpAsked()) {
        std::fputs(cli.Usage().c_str(), stdout);
        std::fputs(
            "script lines (one a line, # starts a comment):\n"
            "  wait S | tick S        the game runs S seconds before the next line\n"
            "  autopilot S            the autopilot plays for S seconds, or until the match's end screen\n"
            "  press BUTTON           press a shown button by name or path (WinScreen/Next)\n"
            "  click WIDGET           click the centre of a shown widget (name or path), as the mouse would\n"
            "  type TEXT              type into the text box clicked (key press Return confirms)\n"
            "  key down|up|press K    mouse move DX DY    mouse down|up left|right    wheel N\n"
            "  pad plug|unplug        pad down|up|press BUTTON    pad axis AXIS VALUE (SDL's names: a, leftx)\n"
            "  set KEY VALUE          expect KEY VALUE    expect text TEXT    expect scene NAME\n"
            "  expect dialog NAME     the one dialog on screen is NAME (none: no dialog is up)\n"
            "  load SCENE             screenshot FILE.png (in the window only)    quit\n",
            stdout);
        return 0;
    }
    if (args.empty()) {
        std::fprintf(stderr, "fireteam run: needs a SCRIPT file (fireteam run --help)\n");
        return 2;
    }
    std::ifstream in(args[0]);
    if (!in) {
        std::fprintf(stderr, "fireteam run: cannot read the script '%s'\n", args[0].c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The whole script is parsed before anything is played, so a bad last line stops the run at
    // the start. The error already begins with the line number, which gives "FILE:LINE: ..."
    // below.
    auto steps = ParseScript(text.str(), error);
    if (!steps) {
        std::fprintf(stderr, "fireteam run: %s:%s\n", args[0].c_str(), error.c_str());
        return 2;
    }
    // This may put the replay's seed into opt.seed, so it has to come before Session::Open, which
    // hands the seed to the world. Given() tells an explicit --seed 1 from the default 1.
    if (!TakeHeader(*steps, args[0], cli.Given("--seed"), opt.seed, error)) {
        std::fprintf(stderr, "fireteam run: %s\n", error.c_str());
        return 2;
    }

    auto session = Session::Open(opt, "run");
    // Open has already printed the reason.
    if (!session) return 2;
    World& world = session->world();
    Transcript transcript(world, stdout, opt.quiet);
    // The count is taken here because the steps are moved into the player just below.
    transcript.Line("script: " + args[0] + ", " + std::to_string(steps->size()) + " lines, seed " + std::to_string(opt.seed));
    HeadlessDevice device;
    ScriptPlayer script(std::move(*steps));
    ScreenPilot airDrops(world, {}, [&](const std::string& s) { transcript.Event(s); });
    std::unique_ptr<Autopilot> pilot;
    world.LoadScene(content::kConsentScene);

    // Wall time is measured for the closing line only; nothing in the loop depends on it.
    auto t0 = std::chrono::steady_clock::now();
    int problems = 0;
    double now = 0;
    double sinceLoad = 0;
    std::string result;
    // The limit is counted in frames: the default 3600 s makes about 216,000 of them.
    const int maxFrames = static_cast<int>(opt.maxSeconds / kFrame);
    int frame = 0;
    // The menu's Exit ends the run where it was pressed, as it closes the window.
    auto quitFromMenu = [&] { return world.device().quitRequested(); };
    for (; frame < maxFrames && !script.finished() && !quitFromMenu(); ++frame) {
        std::vector<std::string> troubles, ran;
        // Lines run before the input is applied and the world ticks, so a key pressed by a line
        // takes effect in this very frame.
        script.Run(now, world, device, troubles, ran);
        for (const auto& r : ran) transcript.Event(r);
        for (const auto& t : troubles) {
            // A line that cannot be carried out does not stop the run, but one is enough to make
            // the exit status 1.
            ++problems;
            transcript.Line("warning: " + t);
        }
        // Leaves before the tick, so the game does not move on after a failed expectation or a
        // quit.
        if (script.failed() || script.quitRequested() || quitFromMenu()) break;
        device.Apply(world);
        if (script.autopilot(now)) {
            // Made on the first frame of an autopilot stretch and kept until it ends. It gets the
            // run's seed, so the same script and seed give it the same start.
            if (!pilot) pilot = std::make_unique<Autopilot>(world, opt.seed);
            airDrops.InMission(kFrame);
            pilot->BeforeFrame(kFrame);
        } else {
            pilot.reset();  // the next autopilot line starts with a fresh look at the scene
        }
        world.Tick(kFrame);
        now += kFrame;
        // The time since loading otherwise only grows, so a fall (42 s on the last frame, 0.02 s
        // now) shows that the scene changed. The pilot and the result belong to the scene before
        // and are dropped, which lets the next match report its own result.
        if (world.time().timeSinceLevelLoad < sinceLoad) {  // a scene was loaded
            transcript.NewMatch();
            result.clear();
            pilot.reset();
        }
        sinceLoad = world.time().timeSinceLevelLoad;
        transcript.AfterFrame();
        session->RelayLog(transcript);
        // The end screen is asked for only until it has given a result, so the line is printed
        // once a match. Ending the autopilot then lets the script's next line run at once, without
        // waiting out the remaining seconds.
        if (result.empty() && !(result = EndScreenResult(world)).empty()) {
            transcript.Line("result: " + result + " in " + world.activeScene().name);
            script.EndAutopilot(now);
        }
        // Once the profile file has given up, playing on could not be saved. A run with :memory:
        // has no file and skips this.
        if (session->file() && session->file()->GaveUp()) break;
    }
    // Has to come before Saved() is asked, so that a failure of this last write counts too.
    world.profile().Save();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // A script that finished on the very last frame has not timed out, hence the checks beside the
    // frame count.
    const bool timedOut = !script.finished() && !quitFromMenu() && frame >= maxFrames;
    const int status =
        CloseScript(transcript, script, {problems, quitFromMenu(), timedOut ? opt.maxSeconds : 0.0, world.activeScene().name});
    // An unsaved profile outweighs the script's own outcome: the status is 3 even if every line
    // ran.
    if (!session->Saved()) {
        session->ReportUnsaved(transcript);
        transcript.Line(Session::WallClockLine(world.time().unscaledTime, wall));
        return 3;
    }
    transcript.Line(Session::WallClockLine(world.time().unscaledTime, wall));
    return status;
}

// Prints the closing lines and works out the status. A failed script also counts as finished, so
// "stopped" is tested ahead of "unfinished". With two lines not carried out and nothing else
// wrong, the last line reads "script: ended at SCENE, 2 lines not carried out" and the status is
// 1.
int CloseScript(Transcript& transcript, const ScriptPlayer& script, const ScriptEnd& end) {
    if (script.failed()) transcript.Line("error: " + script.failure());
    if (end.quitFromMenu) transcript.Line("script: the game was quit from the menu");
    if (end.timedOutAfter > 0)
        transcript.Line("error: the script had not ended after " + std::to_string(static_cast<int>(end.timedOutAfter)) + " s");
    const bool unfinished = !script.finished() && !end.quitFromMenu;
    transcript.Line("script: " +
                    std::string(script.failed() ? "stopped"
                                : unfinished    ? "unfinished"
                                                : "ended") +
                    " at " + end.scene + ", " + std::to_string(end.problems) + (end.problems == 1 ? " line" : " lines") +
                    " not carried out");
    return script.failed() || end.timedOutAfter > 0 || end.problems > 0 ? 1 : 0;
}

}  // namespace ft::app
