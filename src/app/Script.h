// Scripts: reproducible play for tests and bug reports, one command a line, run in order; a
// waiting line lets the game run on before the next one. The same language in the desktop
// window (`fireteam play --script`) and headless (`fireteam run`), so that a script recorded in
// one replays in the other.
//
//   # a comment
//   wait SECONDS    (or tick SECONDS)     the game runs on before the next line
//   autopilot SECONDS                     the autopilot plays the mission meanwhile (until its end screen at most)
//   press BUTTON                          press the shown button BUTTON (a name, or a path "WinScreen/Next")
//   click WIDGET                          click the centre of the shown widget WIDGET (a name or path), as the mouse would
//   type TEXT                             type TEXT into the text box clicked (key Return confirms it)
//   key down|up|press NAME                a key by its name ("W", "Left Shift", "Escape", "1")
//   mouse move DX DY                      mouse down|up left|right          wheel STEPS
//   pad plug|unplug                       a gamepad connected or pulled out (the playing pad's loss pauses)
//   pad down|up|press BUTTON              a pad button by SDL's name ("a", "leftshoulder", "dpup", "start")
//   pad axis AXIS VALUE                   a stick (-1..1: "leftx", "righty") or trigger (0..1: "righttrigger")
//   frame N                               the next lines run at frame N of play (1/60 s each), as a replay keeps time
//   enter map M level L | tdm D | free    the screens are passed to that match, as `play --level` does
//   setting KEY VALUE                     an input setting as in settings.ini ("sensitivity", "keys.reload")
//   version V                             the program that recorded the replay (another is refused)
//   seed N                                the seed it was played with
//   set KEY VALUE                         write a key of the saved profile
//   expect KEY VALUE                      the saved profile's KEY holds VALUE
//   expect text TEXT                      a text on screen holds TEXT
//   expect scene NAME                     the scene NAME is running
//   load SCENE                            load a scene by name or build index
//   screenshot FILE.png                   save the frame shown (in the window; headless there is none)
//   quit
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ft {
class GameObject;
class World;
namespace app {

struct ScriptStep {
    enum class Kind {
        Wait,
        Autopilot,
        Press,
        Click,
        Type,
        KeyDown,
        KeyUp,
        KeyPress,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        PadPlug,
        PadUnplug,
        PadDown,
        PadUp,
        PadPress,
        PadAxis,
        Frame,
        Enter,
        Setting,
        Version,
        Seed,
        Set,
        ExpectKey,
        ExpectText,
        ExpectScene,
        ExpectDialog,
        Load,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Wait;
    float a = 0, b = 0;
    int map = 0, level = 0, tdm = -1;  // enter: level as shown (1..); tdm 0 easy .. 2 hard
    uint64_t seed = 0;
    std::string text, value;
    int line = 0;
    std::string source;  // the line as written, for the transcript
};

// Parses a whole script; on the first bad line returns nullopt with "LINE: what is wrong in '...'".
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& source, std::string& error);

// A replay's header lines: the version that recorded it (empty: none said) and its seed.
struct ScriptHeader {
    std::string version;
    bool hasSeed = false;
    uint64_t seed = 0;
};
ScriptHeader HeaderOf(const std::vector<ScriptStep>& steps);
// Checks a script's header against this program and the command line's seed, and takes its seed.
// False with a one-line `error` when the replay is from another version or the seeds disagree.
bool TakeHeader(const std::vector<ScriptStep>& steps, const std::string& file, bool seedGiven, uint64_t& seed,
                std::string& error);

// What a script's keyboard and mouse lines drive: the window's, or the headless controls.
class ScriptDevice {
public:
    virtual ~ScriptDevice() = default;
    virtual bool Key(const std::string& name, bool down) = 0;  // false: there is no such key
    virtual void MouseMove(float dx, float dy) = 0;
    virtual void MouseButton(int button, bool down) = 0;  // 1 left, 3 right
    virtual void Wheel(float steps) = 0;
    virtual bool Click(World& world, GameObject& widget, std::string& error) = 0;
    virtual bool Type(const std::string& text) = 0;  // into the text box clicked; false: none takes it
    virtual void Screenshot(const std::string& path) { (void)path; }  // headless: no frame to save
    // A gamepad; false with `error` when it cannot be done (no pad plugged in).
    virtual bool PadPlug(World& world, bool plugged, std::string& error) = 0;
    virtual bool PadButton(World& world, const std::string& name, bool down) = 0;
    virtual bool PadAxis(World& world, const std::string& name, float value) = 0;
    virtual void Setting(const std::string& key, const std::string& value) = 0;  // checked when parsed
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
    // Runs the lines due at `now` (seconds since play began). A line that cannot be carried out
    // (a press at a button that is not shown) goes to `problems` and the script carries on; an
    // expectation that does not hold stops it (failure()). `ran` gets each line run.
    void Run(double now, World& world, ScriptDevice& device, std::vector<std::string>& problems, std::vector<std::string>& ran);
    bool autopilot(double now) const { return now < autopilotUntil_; }  // an autopilot line's time is running
    // The match's end screen is up: the autopilot line is over, the next line runs.
    void EndAutopilot(double now) {
        if (!autopilot(now)) return;
        resumeAt_ = autopilotUntil_ = now;
        waiting_ = false;
    }
    bool quitRequested() const { return quit_; }
    bool finished() const {
        return failed() || quit_ || (next_ >= steps_.size() && pendingUps_.empty() && pendingPadUps_.empty() && !waiting_);
    }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    bool Expect(const ScriptStep& step, World& world);
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    double resumeAt_ = 0;
    double autopilotUntil_ = -1;
    bool waiting_ = false;  // the last line waits, and its time is not over yet
    std::vector<std::string> pendingUps_;  // key presses released on the next frame
    std::vector<std::string> pendingPadUps_;  // pad button presses, likewise
    bool quit_ = false;
    std::string failure_;
};

}  // namespace app
}  // namespace ft
