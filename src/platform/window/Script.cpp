/*
 * Turns script text into steps and plays them into a GameWindow as the clock advances. ParseScript
 * checks the command syntax before play, while key and widget names are tested by the window when
 * their step runs. ScriptPlayer::Run is meant to be called once per frame with a rising time: it
 * first releases keys pressed on the previous call, then runs steps until a wait, a key press, a
 * quit or the end stops it.
 */
#include "platform/window/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/window/GameWindow.h"

namespace ft::window {

namespace {
// Accepts a string only if all of it is a finite number: "2x" leaves end at the 'x', and "nan" or
// an overflowing value fails the isfinite test. On failure out is unchanged.
bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (s.empty() || !end || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Takes what is left of the line without surrounding blanks. It serves both to read names with
// spaces in them and, when it must be empty, to refuse surplus arguments.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t a = rest.find_first_not_of(" \t");
    size_t b = rest.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : rest.substr(a, b - a + 1);
}
}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& source, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream lines(source);
    std::string line;
    int n = 0;
    // Captures n and line by reference, so a message names the line being parsed at that moment,
    // quoted with its comment already cut off.
    auto fail = [&](const std::string& why) {
        error = std::to_string(n) + ": " + why + " in '" + line + "'";
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++n;
        if (size_t hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        ScriptStep st;
        st.line = n;
        if (word == "wait") {
            std::string v;
            in >> v;
            if (!Number(v, st.a) || st.a < 0 || !Rest(in).empty()) return fail("wait needs a number of seconds");
            st.kind = ScriptStep::Kind::Wait;
        } else if (word == "key") {
            std::string how;
            in >> how;
            // The whole remainder is the name, so "key press Left Shift" yields "Left Shift" and
            // not just "Left".
            st.text = Rest(in);
            if (st.text.empty()) return fail("key needs a key name");
            if (how == "down") st.kind = ScriptStep::Kind::KeyDown;
            else if (how == "up") st.kind = ScriptStep::Kind::KeyUp;
            else if (how == "press") st.kind = ScriptStep::Kind::KeyPress;
            else return fail("key takes down, up or press");
        } else if (word == "mouse") {
            std::string how;
            in >> how;
            if (how == "move") {
                std::string x, y;
                in >> x >> y;
                if (!Number(x, st.a) || !Number(y, st.b) || !Rest(in).empty()) return fail("mouse move needs DX DY");
                st.kind = ScriptStep::Kind::MouseMove;
            } else if (how == "down" || how == "up") {
                std::string b = Rest(in);
                if (b != "left" && b != "right") return fail("mouse " + how + " takes left or right");
                st.kind = how == "down" ? ScriptStep::Kind::MouseDown : ScriptStep::Kind::MouseUp;
                // The button number travels in the float field and is cast back to int in Run: 1
                // for left, 3 for right.
                st.a = b == "left" ? 1.0f : 3.0f;
            } else {
                return fail("mouse takes move, down or up");
            }
        } else if (word == "wheel") {
            std::string v;
            in >> v;
            if (!Number(v, st.a) || !Rest(in).empty()) return fail("wheel needs a number of steps");
            st.kind = ScriptStep::Kind::Wheel;
        } else if (word == "click") {
            st.text = Rest(in);
            if (st.text.empty()) return fail("click needs a widget name");
            st.kind = ScriptStep::Kind::Click;
        } else if (word == "quit") {
            st.kind = ScriptStep::Kind::Quit;
        } else {
            return fail("unknown command '" + word + "' (wait, key, mouse, wheel, click, quit)");
        }
        steps.push_back(std::move(st));
    }
    return steps;
}

void ScriptPlayer::Run(double now, World& world, GameWindow& window, std::vector<std::string>& problems) {
    // Comes before any new step, so a key pressed on the last call goes up even if the script is
    // waiting or has quit.
    for (const std::string& k : pendingUps_) window.InjectKey(k, false);
    pendingUps_.clear();
    while (next_ < steps_.size() && now >= resumeAt_ && !quit_) {
        const ScriptStep& st = steps_[next_++];
        const std::string at = "script line " + std::to_string(st.line) + ": ";
        switch (st.kind) {
            // Counts from this call's time, not from when the step was due: "wait 0.5" at 2.00
            // ends on the first call at 2.50 or later, and if that is 2.51, another such wait ends
            // at 3.01 or later. "wait 0" lets the loop go straight on.
            case ScriptStep::Kind::Wait: resumeAt_ = now + st.a; break;
            case ScriptStep::Kind::KeyDown:
            case ScriptStep::Kind::KeyUp:
            case ScriptStep::Kind::KeyPress:
                // Both KeyDown and KeyPress send a down here. A name the window refuses is not
                // queued, so no release follows for it.
                if (!window.InjectKey(st.text, st.kind != ScriptStep::Kind::KeyUp)) problems.push_back(at + "there is no key '" + st.text + "'");
                else if (st.kind == ScriptStep::Kind::KeyPress) pendingUps_.push_back(st.text);
                break;
            case ScriptStep::Kind::MouseMove: window.InjectMouseMove(st.a, st.b); break;
            case ScriptStep::Kind::MouseDown: window.InjectMouseButton(static_cast<int>(st.a), true); break;
            case ScriptStep::Kind::MouseUp: window.InjectMouseButton(static_cast<int>(st.a), false); break;
            case ScriptStep::Kind::Wheel: window.InjectWheel(st.a); break;
            case ScriptStep::Kind::Click: {
                std::string error;
                if (!window.ClickWidget(world, st.text, error)) problems.push_back(at + error);
                break;
            }
            case ScriptStep::Kind::Quit: quit_ = true; break;
        }
        // A key press needs a frame between down and up; so does anything after it.
        if (!pendingUps_.empty()) break;
    }
}

}  // namespace ft::window
