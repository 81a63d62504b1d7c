/*
 * Reads a script of timed input, one command per line, and plays it against a running world.
 * ParseScript turns the text into steps and refuses the whole script at the first bad line, so
 * mistakes in names and numbers show before play starts. TakeHeader then settles the version and
 * seed the script was recorded with. ScriptPlayer::Run is called again and again with the current
 * play time, and carries out steps until one has to wait. A step that cannot be done is noted in
 * problems and the script goes on, while an unmet expectation sets failure_ and stops it.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/Cli.h"
#include "app/CliOptions.h"
#include "app/CliProfile.h"
#include "app/ScreenPilot.h"
#include "app/WindowContent.h"
#include "content/LevelTable.h"
#include "content/Scenes.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/window/Controls.h"
#include "platform/window/Focus.h"
#include "platform/window/Settings.h"
#include "progression/profile/ProfileKeyTable.h"

namespace ft::app {

namespace {
// Accepts s only when all of it is a finite number: 1.5s stops at the s, and inf, nan or an
// overflowing 1e99 fail the finite test. On failure out keeps its old value.
bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (s.empty() || !end || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Takes what is left of the line, trimmed at both ends but with inner spaces kept, so that Left
// Shift stays one name. Gives an empty string when nothing is left, which callers use both to
// demand an argument and to refuse extra ones.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t a = rest.find_first_not_of(" \t");
    size_t b = rest.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : rest.substr(a, b - a + 1);
}

// Tells a build index from a scene name. The limit of six digits keeps the number, at most 999999,
// within what atoi can return as an int.
bool AllDigits(const std::string& s) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

// Each line becomes at most one step, in file order. Names and values that can be judged without a
// running game are checked here; whether a button or widget is on screen is left to Run.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& source, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream lines(source);
    std::string line, written;
    int n = 0;
    // Sets error to the line number, the reason and the line as written, comment included, then
    // gives the nullopt that the caller returns.
    auto fail = [&](const std::string& why) {
        error = std::to_string(n) + ": " + Printable(why, 300) + " in '" + Printable(written, 120) + "'";
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so the numbers in messages match the file.
        ++n;
        // A script with Windows line ends leaves a carriage return here, which would otherwise
        // appear in the quoted line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        written = line;
        // A # starts a comment wherever it stands, even inside an argument: type a#b types just a.
        if (size_t hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        ScriptStep st;
        st.line = n;
        // Cannot miss, because a word has already been read from this line. The trimmed command is
        // what Run reports as having run.
        st.source = line.substr(line.find_first_not_of(" \t"));
        while (!st.source.empty() && (st.source.back() == ' ' || st.source.back() == '\t')) st.source.pop_back();
        if (word == "wait" || word == "tick" || word == "autopilot") {
            std::string v;
            in >> v;
            // A missing number leaves v empty, which Number refuses, and Rest catches extra words
            // as in wait 1 2. The upper limit is one day in seconds.
            if (!Number(v, st.a) || st.a < 0 || st.a > 86400 || !Rest(in).empty())
                return fail(word + " needs a number of seconds");
            st.kind = word == "autopilot" ? ScriptStep::Kind::Autopilot : ScriptStep::Kind::Wait;
        } else if (word == "press" || word == "click") {
            // The name may be a path with spaces in it, so the whole rest of the line is taken.
            st.text = Rest(in);
            if (st.text.empty()) return fail(word + " needs a " + (word == "press" ? "button" : "widget") + " name");
            st.kind = word == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::Click;
        } else if (word == "type") {
            st.text = Rest(in);
            if (st.text.empty()) return fail("type needs a text");
            st.kind = ScriptStep::Kind::Type;
        } else if (word == "key") {
            std::string how;
            in >> how;
            st.text = Rest(in);
            if (st.text.empty()) return fail("key needs a key name");
            // A misspelt key stops the script here instead of being noted halfway through the run.
            if (window::Controls::KeyName(st.text).empty())
                return fail("there is no key '" + st.text + "' (names as the settings show them: W, Left Shift, Escape, 1)");
            if (how == "down")
                st.kind = ScriptStep::Kind::KeyDown;
            else if (how == "up")
                st.kind = ScriptStep::Kind::KeyUp;
            else if (how == "press")
                st.kind = ScriptStep::Kind::KeyPress;
            else
                return fail("key takes down, up or press");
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
                // The button number travels in the float field a, and Run casts it back to int; 1
                // and 3 are exact in a float.
                st.a = b == "left" ? 1.0f : 3.0f;
            } else {
                return fail("mouse takes move, down or up");
            }
        } else if (word == "wheel") {
            std::string v;
            in >> v;
            // Negative and fractional steps pass; only the form of the number is checked.
            if (!Number(v, st.a) || !Rest(in).empty()) return fail("wheel needs a number of steps");
            st.kind = ScriptStep::Kind::Wheel;
        } else if (word == "pad") {
            std::string how;
            in >> how;
            if (how == "plug" || how == "unplug") {
                if (!Rest(in).empty()) return fail("pad " + how + " takes nothing more");
                st.kind = how == "plug" ? ScriptStep::Kind::PadPlug : ScriptStep::Kind::PadUnplug;
            } else if (how == "down" || how == "up" || how == "press") {
                st.text = Rest(in);
                if (window::Controls::PadButtonName(st.text).empty())
                    return fail("pad " + how + " needs a button (a, b, x, y, back, start, leftstick, rightstick, " +
                                "leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)");
                st.kind = how == "down" ? ScriptStep::Kind::PadDown
                          : how == "up" ? ScriptStep::Kind::PadUp
                                        : ScriptStep::Kind::PadPress;
            } else if (how == "axis") {
                std::string v;
                in >> st.text >> v;
                // Triggers rest at 0 and go one way, sticks go both ways: leftx -0.5 is accepted,
                // lefttrigger -0.5 is not.
                const bool trigger = st.text == "lefttrigger" || st.text == "righttrigger";
                // The order matters: st.a is compared with its limits only after Number has filled
                // it.
                if (window::Controls::PadAxisName(st.text).empty() || !Number(v, st.a) || st.a < (trigger ? 0 : -1) ||
                    st.a > 1 || !Rest(in).empty())
                    return fail(
                        "pad axis needs a stick (leftx, lefty, rightx, righty) and -1 to 1, or a trigger "
                        "(lefttrigger, righttrigger) and 0 to 1");
                st.kind = ScriptStep::Kind::PadAxis;
            } else {
                return fail("pad takes plug, unplug, down, up, press or axis");
            }
        } else if (word == "frame") {
            std::string v;
            in >> v;
            long long f = 0;
            // The limit is one day of frames at 60 a second, 5184000. That is below 2^24, so the
            // cast to float on the next line loses nothing.
            if (!ParseWholeNumber(v, 0, 60LL * 86400, f) || !Rest(in).empty()) return fail("frame needs a frame number");
            st.a = static_cast<float>(f);
            st.kind = ScriptStep::Kind::Frame;
        } else if (word == "enter") {
            std::string what, v1, v2, v3;
            in >> what;
            long long m = 0, l = 0;
            static const char* const kDifficulty[] = {"easy", "medium", "hard"};
            if (what == "map") {
                in >> v1 >> v2 >> v3;
                // Accepts levels up to 40 on every map. Whether the game lets the player into that
                // level shows only when PassScreens tries it during the run.
                if (!ParseWholeNumber(v1, 0, 3, m) || v2 != "level" || !ParseWholeNumber(v3, 1, 40, l) || !Rest(in).empty())
                    return fail("enter takes map M level L, tdm easy|medium|hard, or free");
                st.map = static_cast<int>(m), st.level = static_cast<int>(l);
            } else if (what == "tdm") {
                in >> v1;
                // st.tdm becomes the position of the word, 0 to 2. It stays negative when no word
                // matches, which the next line relies on.
                for (int d = 0; d < 3; ++d)
                    if (v1 == kDifficulty[d]) st.tdm = d;
                if (st.tdm < 0 || !Rest(in).empty()) return fail("enter tdm takes easy, medium or hard");
            } else if (what == "free") {
                if (!Rest(in).empty()) return fail("enter free takes nothing more");
                // A negative map marks free mode; Run swaps it for the map number of free mode.
                st.map = -1;
            } else {
                return fail("enter takes map M level L, tdm easy|medium|hard, or free");
            }
            st.kind = ScriptStep::Kind::Enter;
        } else if (word == "setting") {
            in >> st.text;
            st.value = Rest(in);
            // The value is tried on a throwaway Settings object, so parsing checks it by the same
            // rules without changing the settings in use.
            window::Settings scratch;
            if (st.text.empty() || !scratch.Set(st.text, st.value))
                return fail("setting needs a setting and its value as in settings.ini (sensitivity 0.15, keys.reload R)");
            st.kind = ScriptStep::Kind::Setting;
        } else if (word == "version") {
            st.text = Rest(in);
            if (st.text.empty()) return fail("version needs the program's version");
            st.kind = ScriptStep::Kind::Version;
        } else if (word == "seed") {
            std::string v;
            in >> v;
            // The seed has a 64-bit field of its own, since the float in a could not hold large
            // seeds exactly.
            if (!ParseUInt64(v, st.seed) || !Rest(in).empty()) return fail("seed needs a whole number");
            st.kind = ScriptStep::Kind::Seed;
        } else if (word == "set" || word == "expect") {
            in >> st.text;
            st.value = Rest(in);
            // After expect, the words text, scene and dialog choose what to look at; after set
            // they are looked up as profile keys like any other word.
            if (word == "expect" && (st.text == "text" || st.text == "scene" || st.text == "dialog")) {
                if (st.value.empty())
                    return fail("expect " + st.text + " needs " +
                                (st.text == "text"    ? "a text"
                                 : st.text == "scene" ? "a scene name"
                                                      : "a dialog's name or none"));
                st.kind = st.text == "text"    ? ScriptStep::Kind::ExpectText
                          : st.text == "scene" ? ScriptStep::Kind::ExpectScene
                                               : ScriptStep::Kind::ExpectDialog;
                // The expected text moves into st.text, where Expect looks for it; for these kinds
                // st.text held only the word that chose them.
                st.text = st.value;
            } else {
                if (st.text.empty() || st.value.empty())
                    return fail(
                        word + " needs a profile KEY and a VALUE" +
                        (word == "expect" ? " (or: expect text TEXT, expect scene NAME, expect dialog NAME|none)" : ""));
                const keys::KeyEntry* entry = keys::EntryOf(st.text);
                if (!entry)
                    return fail("'" + st.text + "' is not a key of the saved profile (fireteam profile show lists them)");
                // Checked here, so that a script never writes or waits for what the key cannot hold.
                std::string why;
                const auto checked = CheckedValue(*entry, st.value, why);
                if (!checked) return fail(st.text + " " + why + ", not '" + st.value + "'");
                // Expect compares the value as text with the number printed from the profile, so
                // 007 left as written would never equal 7.
                if (const auto* number = std::get_if<int64_t>(&*checked)) st.value = std::to_string(*number);  // "007" is 7
                st.kind = word == "set" ? ScriptStep::Kind::Set : ScriptStep::Kind::ExpectKey;
            }
        } else if (word == "load") {
            st.text = Rest(in);
            if (st.text.empty()) return fail("load needs a scene name or build index");
            if (!content::IsScene(st.text)) return fail("there is no scene '" + st.text + "'");
            st.kind = ScriptStep::Kind::Load;
        } else if (word == "screenshot") {
            st.text = Rest(in);
            // At least one character must stand before .png. The length test also comes first
            // because size() - 4 would wrap around on a shorter name. The ending is compared in
            // lower case only.
            if (st.text.size() < 5 || st.text.compare(st.text.size() - 4, 4, ".png") != 0)
                return fail("screenshot needs a FILE.png");
            st.kind = ScriptStep::Kind::Screenshot;
        } else if (word == "quit") {
            if (!Rest(in).empty()) return fail("quit takes nothing more");
            st.kind = ScriptStep::Kind::Quit;
        } else {
            return fail("unknown command '" + word +
                        "' (wait, tick, autopilot, press, click, type, key, mouse, wheel, pad, frame, enter, setting, version, "
                        "seed, set, "
                        "expect, load, screenshot, quit)");
        }
        steps.push_back(std::move(st));
    }
    // A script with only blank lines and comments gives an empty list, which is a success and not
    // an error.
    return steps;
}

// Version and seed lines count wherever they stand in the script, and the last of each wins. Run
// passes over them, so they have to be read through here before play.
ScriptHeader HeaderOf(const std::vector<ScriptStep>& steps) {
    ScriptHeader h;
    for (const ScriptStep& st : steps) {
        if (st.kind == ScriptStep::Kind::Version) h.version = st.text;
        if (st.kind == ScriptStep::Kind::Seed) h.hasSeed = true, h.seed = st.seed;
    }
    return h;
}

// seed is both input and output: it comes in as the seed chosen so far and leaves as the one to
// play with. On failure it is unchanged and error says why.
bool TakeHeader(const std::vector<ScriptStep>& steps, const std::string& file, bool seedGiven, uint64_t& seed,
                std::string& error) {
    const ScriptHeader h = HeaderOf(steps);
    // A script without a version line, such as one written by hand, runs on any version.
    if (!h.version.empty() && h.version != Version()) {
        error = file + " was recorded by fireteam " + h.version + "; this is fireteam " + Version() +
                ", and a replay plays only on the version that recorded it";
        return false;
    }
    // A given seed is refused only when it differs. With seed 42 in the script, --seed 42 passes,
    // --seed 7 fails, and a default of 1 that nobody typed is replaced by 42 below.
    if (h.hasSeed && seedGiven && h.seed != seed) {
        error = file + " was played with seed " + std::to_string(h.seed) + ", not the --seed " + std::to_string(seed) +
                " given (leave --seed out)";
        return false;
    }
    if (h.hasSeed) seed = h.seed;
    return true;
}

// Checks one expectation against the world as it is at this moment, without waiting for it to come
// true. A miss fills failure_, which ends the loop in Run; a script that needs time must wait
// first.
bool ScriptPlayer::Expect(const ScriptStep& st, World& world) {
    const std::string at = "script line " + std::to_string(st.line) + ": ";
    switch (st.kind) {
        case ScriptStep::Kind::ExpectKey: {
            const keys::KeyEntry* entry = keys::EntryOf(st.text);
            // The key's rule decides which getter reads the profile. Numbers are printed before
            // the comparison, so both kinds are compared as text.
            const bool isText = entry && entry->rule.text;
            const std::string holds =
                isText ? world.profile().GetString(st.text) : std::to_string(world.profile().GetInt(st.text));
            if (holds == st.value) return true;
            failure_ = at;
            failure_.append("expected ").append(st.text).append(" = ").append(st.value).append(", the profile holds ");
            failure_.append(isText && holds.empty() ? std::string("no text") : holds);
            return false;
        }
        case ScriptStep::Kind::ExpectText:
            // One Text object containing the words is enough, so part of a caption will do. Upper
            // and lower case must match.
            for (Text* t : world.FindObjectsOfType<Text>())
                if (t->text.find(st.text) != std::string::npos) return true;
            failure_ = at + "expected the text '" + st.text + "' on screen; it is not shown";
            return false;
        case ScriptStep::Kind::ExpectScene:
            // Here the whole name must match, unlike the text check above.
            if (world.activeScene().name == st.text) return true;
            failure_ = at + "expected the scene " + st.text + ", " + world.activeScene().name + " is running";
            return false;
        case ScriptStep::Kind::ExpectDialog: {
            // Only modal dialogs count; another kind of dialog on screen neither meets nor spoils
            // the expectation.
            std::vector<std::string> modal;
            for (const window::DialogSpec& d : ScreenDialogs())
                if (d.modal) modal.push_back(d.name);
            std::string seen;
            // Several dialogs are joined with commas, so with A and B both open the text is A, B
            // and does not equal A. The named dialog must therefore be the only one, and none
            // means an empty list.
            for (GameObject* d : window::SeenDialogs(world, modal)) seen += (seen.empty() ? "" : ", ") + d->name;
            if (seen == (st.text == "none" ? std::string() : st.text)) return true;
            failure_ = at + "expected " + (st.text == "none" ? std::string("no dialog") : "the dialog " + st.text + " alone") +
                       " on screen; " + (seen.empty() ? std::string("none is shown") : "seen: " + seen);
            return false;
        }
        // The other kinds of step expect nothing, so they hold.
        default: return true;
    }
}

// Carries out the steps that are due at now, in seconds of play. Several can run in one call;
// next_ and resumeAt_ carry the place in the script to the next call. ran receives each step
// started, problems those that could not be done.
void ScriptPlayer::Run(double now, World& world, ScriptDevice& device, std::vector<std::string>& problems,
                       std::vector<std::string>& ran) {
    // Releases come before any new step and do not depend on waiting, quitting or a failure, so a
    // key pressed in the last call never stays down.
    for (const std::string& k : pendingUps_) device.Key(k, false);
    pendingUps_.clear();
    for (const std::string& b : pendingPadUps_) device.PadButton(world, b, false);
    pendingPadUps_.clear();
    // Cleared before the loop, because a step started below may begin a new wait in the same call.
    if (waiting_ && now >= resumeAt_) waiting_ = false;
    // Nothing runs once the game itself has quit (the menu's Exit).
    while (next_ < steps_.size() && now >= resumeAt_ && !quit_ && failure_.empty() && !world.device().quitRequested()) {
        // Moves on before the step is carried out, so a step that ends the loop is not run again
        // in the next call.
        const ScriptStep& st = steps_[next_++];
        const std::string at = "script line " + std::to_string(st.line) + ": ";
        ran.push_back("line " + std::to_string(st.line) + ": " + st.source);
        switch (st.kind) {
            case ScriptStep::Kind::Wait:
                // Counted from now, not from the end of the previous wait. At 2.0, wait 0.5 holds
                // the script until the first call at 2.5 or later; wait 0 lets the next step run
                // in this same call.
                resumeAt_ = now + st.a;
                waiting_ = st.a > 0;
                break;
            case ScriptStep::Kind::Autopilot:
                // The script waits for as long as the autopilot plays, so the next step finds the
                // controls handed back.
                resumeAt_ = autopilotUntil_ = now + st.a;
                waiting_ = st.a > 0;
                break;
            case ScriptStep::Kind::Press:
                if (!PressShown(world, st.text)) problems.push_back(at + "no button '" + st.text + "' is shown to press");
                break;
            case ScriptStep::Kind::Click: {
                // A path, as press takes: "ProfilePanel/Close" is the panel's, not the first Close.
                std::string error;
                // Looked up when the step runs, since widgets come and go with the screens; a null
                // result is noted and the click is skipped.
                GameObject* widget = FindPath(world, st.text);
                if (!widget)
                    problems.push_back(at + "no widget named '" + st.text + "' is on screen");
                else if (!device.Click(world, *widget, error))
                    problems.push_back(at + error);
                break;
            }
            case ScriptStep::Kind::Type:
                if (!device.Type(st.text)) problems.push_back(at + "no text box takes typing (click one first)");
                break;
            case ScriptStep::Kind::KeyDown:
            case ScriptStep::Kind::KeyUp:
            case ScriptStep::Kind::KeyPress:
                // Both down and press send the key down now. Only a press that was accepted is
                // queued for release, so a refused key leaves nothing pending.
                if (!device.Key(st.text, st.kind != ScriptStep::Kind::KeyUp))
                    problems.push_back(at + "there is no key '" + st.text + "'");
                else if (st.kind == ScriptStep::Kind::KeyPress)
                    pendingUps_.push_back(st.text);
                break;
            case ScriptStep::Kind::MouseMove: device.MouseMove(st.a, st.b); break;
            case ScriptStep::Kind::MouseDown: device.MouseButton(static_cast<int>(st.a), true); break;
            case ScriptStep::Kind::MouseUp: device.MouseButton(static_cast<int>(st.a), false); break;
            case ScriptStep::Kind::Wheel: device.Wheel(st.a); break;
            case ScriptStep::Kind::PadPlug:
            case ScriptStep::Kind::PadUnplug: {
                std::string error;
                if (!device.PadPlug(world, st.kind == ScriptStep::Kind::PadPlug, error)) problems.push_back(at + error);
                break;
            }
            case ScriptStep::Kind::PadDown:
            case ScriptStep::Kind::PadUp:
            case ScriptStep::Kind::PadPress:
                // Works as for keys: a press goes down now and its release is queued, unless the
                // device refused it.
                if (!device.PadButton(world, st.text, st.kind != ScriptStep::Kind::PadUp))
                    problems.push_back(at + "no pad is plugged in");
                else if (st.kind == ScriptStep::Kind::PadPress)
                    pendingPadUps_.push_back(st.text);
                break;
            case ScriptStep::Kind::PadAxis:
                if (!device.PadAxis(world, st.text, st.a)) problems.push_back(at + "no pad is plugged in");
                break;
            case ScriptStep::Kind::Set: {
                // The value went through CheckedValue in ParseScript and numbers were rewritten in
                // plain decimal, so it is converted here without another check.
                const keys::KeyEntry* entry = keys::EntryOf(st.text);
                if (entry && entry->rule.text)
                    world.profile().SetString(st.text, st.value);
                else
                    world.profile().SetInt(st.text, static_cast<int32_t>(std::atoll(st.value.c_str())));
                break;
            }
            case ScriptStep::Kind::ExpectKey:
            case ScriptStep::Kind::ExpectText:
            case ScriptStep::Kind::ExpectScene:
            // The result is not needed here, as a miss is left in failure_, which the loop
            // condition reads before the next step.
            case ScriptStep::Kind::ExpectDialog: Expect(st, world); break;
            case ScriptStep::Kind::Load: {
                // An argument of digits alone is passed as a build index, anything else as a scene
                // name.
                const bool known = AllDigits(st.text) ? world.LoadScene(std::atoi(st.text.c_str())) : world.LoadScene(st.text);
                if (!known) problems.push_back(at + "there is no scene '" + st.text + "'");
                break;
            }
            case ScriptStep::Kind::Screenshot: device.Screenshot(st.text); break;
            // Frame 120 is due from 119.5 / 60, about 1.9917 s. Step 119 is at about 1.9833 and
            // step 120 at about 2.0, so small rounding errors cannot move it to a neighbouring
            // step. A frame already past causes no wait.
            case ScriptStep::Kind::Frame:
                // Half a frame early: the clock adds up 1/60 s steps, and the frame is due on its own step.
                resumeAt_ = (static_cast<double>(st.a) - 0.5) / 60.0;
                waiting_ = now < resumeAt_;
                break;
            case ScriptStep::Kind::Enter: {
                std::string why;
                // Scripts count levels from 1 as the player sees them, while the goal counts from
                // 0: level 5 becomes index 4.
                ScreenPilot::Goal goal{st.map, st.level - 1, st.tdm, {}};
                if (st.map < 0) goal = {content::kFreeModeMap, 0, -1, {}};
                // PassScreens runs the world itself until the match has started, all within this
                // one step. now keeps the value it was passed, so the steps after it are judged by
                // the time from before the screens.
                if (!ScreenPilot::PassScreens(world, goal, why)) problems.push_back(at + "cannot enter the match: " + why);
                break;
            }
            case ScriptStep::Kind::Setting: device.Setting(st.text, st.value); break;
            case ScriptStep::Kind::Version:
            case ScriptStep::Kind::Seed: break;  // read before the run
            // The loop condition sees quit_ and leaves any later steps undone.
            case ScriptStep::Kind::Quit: quit_ = true; break;
        }
        // A key press needs a frame between down and up; so does anything after it. A picture
        // is of the frame as it stands, a click lands with the frame's input and a scene loads
        // with the next frame: what follows waits for it.
        if (!pendingUps_.empty() || !pendingPadUps_.empty() || st.kind == ScriptStep::Kind::Screenshot ||
            st.kind == ScriptStep::Kind::Load || st.kind == ScriptStep::Kind::Click)
            break;
    }
}

}  // namespace ft::app
