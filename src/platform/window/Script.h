// Scripts: timed input for tests and bug reports, one command a line, run in order; `wait`
// lets the game run on before the next line.
//
//   # a comment                   wait SECONDS
//   key down NAME                 key up NAME            key press NAME (down, up a frame later)
//   mouse move DX DY              mouse down left|right  mouse up left|right
//   wheel STEPS                   click WIDGET           (the centre of the shown widget WIDGET)
//   quit
//
// Key names are SDL's ("W", "Left Shift", "Escape", "1").
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ft {
class World;
namespace window {

class GameWindow;

struct ScriptStep {
    enum class Kind { Wait, KeyDown, KeyUp, KeyPress, MouseMove, MouseDown, MouseUp, Wheel, Click, Quit };
    Kind kind = Kind::Wait;
    float a = 0, b = 0;
    std::string text;
    int line = 0;
};

// Parses a whole script; on the first bad line returns nullopt with "LINE: what is wrong".
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& source, std::string& error);

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
    // Runs the steps due at `now` (seconds since play began). Problems (a click at nothing)
    // go to `problems` and the script carries on.
    void Run(double now, World& world, GameWindow& window, std::vector<std::string>& problems);
    bool quitRequested() const { return quit_; }
    bool finished() const { return next_ >= steps_.size() && pendingUps_.empty(); }

private:
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    double resumeAt_ = 0;
    std::vector<std::string> pendingUps_;  // key presses released on the next frame
    bool quit_ = false;
};

}  // namespace window
}  // namespace ft
