/*
 * Holds the player's options and key bindings and keeps them in a small text file of "key = value"
 * lines. Values enter as text through Set, which picks the field by name, parses the value and
 * clamps the numbers; Load feeds it line by line, and Save writes the same names back. The table
 * of default keys is the one list of actions that binding, loading and saving all go by. A new
 * option needs both a branch in Set and a line in Save, or it will not last from one run to the
 * next.
 */
#include "platform/window/Settings.h"

#include "platform/engine/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace ft::window {

namespace {
// The action names are also the names written in the file, so renaming one orphans the bindings
// players have saved. The order here is the order in which Save and PlayLines list them.
const std::vector<std::pair<std::string, std::string>>& DefaultKeys() {
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"forward", "W"},         {"back", "S"},       {"left", "A"},
        {"right", "D"},           {"jump", "Space"},   {"crouch", "C"},
        {"sprint", "Left Shift"}, {"reload", "R"},     {"grenade", "G"},
        {"injection", "H"},       {"drop", "Q"},       {"pause", "Escape"},
        {"pointer", "Tab"},       {"settings", "F10"}, {"overlay", "F3"},
        {"confirm", "Return"},
    };
    return keys;
}

// '\r' counts as blank, so a file with Windows line endings reads the same.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The whole text must be one finite number: "0.5x" stops at the x, "1e99" overflows, and "nan"
// fails the last test. `out` is written only on success, so a bad value leaves the old one.
bool ParseFloat(const std::string& v, float& out) {
    char* end = nullptr;
    errno = 0;
    float f = std::strtof(v.c_str(), &end);
    if (v.empty() || !end || *end || errno || !std::isfinite(f)) return false;
    out = f;
    return true;
}

bool ParseBool(const std::string& v, bool& out) {
    // The comma expression assigns first and then returns true, meaning the word was understood,
    // whatever value it stood for. Matching is case-sensitive.
    if (v == "1" || v == "true" || v == "on" || v == "yes") return out = true, true;
    if (v == "0" || v == "false" || v == "off" || v == "no") return out = false, true;
    return false;
}

bool OneOf(const std::string& v, std::initializer_list<const char*> choices, std::string& out) {
    for (const char* c : choices)
        if (v == c) return out = v, true;
    return false;
}

// Makes each leading part in turn: "/a/b" makes "/a", then "/a/b". The empty part before the first
// slash is skipped. On failure errno is left for the caller's message.
bool MakeDirs(const std::string& dir) {
    std::string sofar;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            // A folder that is already there is no failure, which is the usual case after the
            // first save.
            if (!sofar.empty() && mkdir(sofar.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < dir.size()) sofar += dir[i];
    }
    return true;
}
}  // namespace

const std::vector<std::string>& BindableActions() {
    static const std::vector<std::string> actions = [] {
        std::vector<std::string> a;
        for (auto& [action, key] : DefaultKeys()) a.push_back(action);
        return a;
    }();
    return actions;
}

// Clearing first also drops entries for actions that the table does not have.
void Settings::RestoreDefaultKeys() {
    keys.clear();
    for (auto& [action, key] : DefaultKeys()) keys[action] = key;
}

// An empty string means the action has no key or is not known.
std::string Settings::KeyFor(const std::string& action) const {
    auto it = keys.find(action);
    return it == keys.end() ? std::string() : it->second;
}

// Swaps rather than leaving two actions on one key: with forward on W and back on S, binding
// forward to S moves back to W.
void Settings::Bind(const std::string& action, const std::string& key) {
    // Taken as a copy before anything changes, as it is what the other action receives; it is
    // empty if this action had no key.
    const std::string old = KeyFor(action);
    for (auto& [other, k] : keys)
        if (other != action && k == key) k = old;
    keys[action] = key;
}

// Returns the first match. Two actions can share a key when a file sets them so, and then only one
// is found here.
std::string Settings::ActionOf(const std::string& key) const {
    for (const auto& [action, k] : keys)
        if (k == key) return action;
    return {};
}

// Numbers outside their range are pulled to the nearest end: a sensitivity of 5 becomes 2. The
// text options need no such step, as OneOf lets in only listed words.
void Settings::Clamp() {
    sensitivity = std::clamp(sensitivity, 0.01f, 2.0f);
    fieldOfView = std::clamp(fieldOfView, 50.0f, 110.0f);
    masterVolume = std::clamp(masterVolume, 0.0f, 1.0f);
    effectsVolume = std::clamp(effectsVolume, 0.0f, 1.0f);
    musicVolume = std::clamp(musicVolume, 0.0f, 1.0f);
    voicesVolume = std::clamp(voicesVolume, 0.0f, 1.0f);
    resolutionScale = std::clamp(resolutionScale, 0.5f, 1.0f);
    padLookSpeed = std::clamp(padLookSpeed, 30.0f, 600.0f);
    padDeadZone = std::clamp(padDeadZone, 0.0f, 0.5f);
    padCurve = std::clamp(padCurve, 1.0f, 4.0f);
}

// False means an unknown name or an unreadable value, and the option keeps what it had. A number
// out of range is no error: "field_of_view" with "200" returns true and stores 110.
bool Settings::Set(const std::string& key, const std::string& value) {
    if (key.rfind("keys.", 0) == 0) {
        const std::string action = key.substr(5);
        // The action must be in the table and the key not empty, but the key's name itself is not
        // checked. Unlike Bind, this does not take the key away from another action.
        if (std::find(BindableActions().begin(), BindableActions().end(), action) == BindableActions().end() || value.empty())
            return false;
        keys[action] = value;
        return true;
    }
    bool ok = false;
    if (key == "sensitivity")
        ok = ParseFloat(value, sensitivity);
    else if (key == "invert_y")
        ok = ParseBool(value, invertY);
    else if (key == "field_of_view")
        ok = ParseFloat(value, fieldOfView);
    else if (key == "master_volume")
        ok = ParseFloat(value, masterVolume);
    else if (key == "effects_volume")
        ok = ParseFloat(value, effectsVolume);
    else if (key == "music_volume")
        ok = ParseFloat(value, musicVolume);
    else if (key == "voices_volume")
        ok = ParseFloat(value, voicesVolume);
    else if (key == "hrtf")
        ok = ParseBool(value, hrtf);
    else if (key == "subtitles")
        ok = ParseBool(value, subtitles);
    else if (key == "fullscreen")
        ok = ParseBool(value, fullscreen);
    else if (key == "vsync")
        ok = ParseBool(value, vsync);
    else if (key == "resolution_scale")
        ok = ParseFloat(value, resolutionScale);
    else if (key == "pad_look_speed")
        ok = ParseFloat(value, padLookSpeed);
    else if (key == "pad_dead_zone")
        ok = ParseFloat(value, padDeadZone);
    else if (key == "pad_curve")
        ok = ParseFloat(value, padCurve);
    else if (key == "pad_invert_y")
        ok = ParseBool(value, padInvertY);
    else if (key == "rumble")
        ok = ParseBool(value, rumble);
    else if (key == "aim_assist")
        ok = ParseBool(value, aimAssist);
    else if (key == "quality")
        ok = OneOf(value, {"low", "medium", "high"}, quality);
    else if (key == "antialiasing")
        ok = OneOf(value, {"off", "fxaa", "msaa"}, antialiasing);
    Clamp();
    return ok;
}

// The pairs use the names that Set understands, so they can be fed back through it.
std::vector<std::pair<std::string, std::string>> Settings::PlayLines() const {
    char buf[64];
    auto number = [&](float v) {
        // Nine significant digits are enough for a float to read back as exactly the same value.
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        return std::string(buf);
    };
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    std::vector<std::pair<std::string, std::string>> lines = {
        {"sensitivity", number(sensitivity)},   {"invert_y", flag(invertY)},     {"pad_look_speed", number(padLookSpeed)},
        {"pad_dead_zone", number(padDeadZone)}, {"pad_curve", number(padCurve)}, {"pad_invert_y", flag(padInvertY)},
        {"aim_assist", flag(aimAssist)},
    };
    for (const std::string& action : BindableActions()) lines.push_back({"keys." + action, KeyFor(action)});
    return lines;
}

// Returns false, with nothing changed, if the file cannot be opened. Options the file does not
// mention keep their present values, and a repeated one takes its last good value.
bool Settings::Load(const std::string& path, std::vector<std::string>& warnings) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    std::string section;
    int n = 0;
    // A damaged file gets a few lines naming what was wrong and a count, not one line per fault;
    // its text is shown escaped and cut.
    constexpr int kMostWarnings = 5;
    int skipped = 0;
    auto warn = [&](const std::string& what) {
        // Counts every fault but reports only the first few; with 8 bad lines there are 5 messages
        // and then "3 more lines skipped".
        if (++skipped <= kMostWarnings) warnings.push_back(path + ":" + std::to_string(n) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++n;
        line = Trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first '=' splits the line, so "drop = =" binds drop to the '=' key.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            warn("'" + Printable(line, 60) + "' is not a 'key = value' line, skipped");
            continue;
        }
        std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        // Under [keys] the line "forward = W" is passed on as "keys.forward". Other section names
        // change nothing.
        const bool ok = Set(section == "keys" ? "keys." + key : key, value);
        if (!ok) warn("'" + Printable(key + " = " + value, 60) + "' is not a setting we know, skipped");
    }
    if (skipped > kMostWarnings)
        warnings.push_back(path + ": " + std::to_string(skipped - kMostWarnings) + " more lines skipped");
    // Set returns early for keys and is not called at all for an empty file, so values held from
    // before are brought into range here.
    Clamp();
    return true;
}

bool Settings::Save(const std::string& path, std::string& error) const {
    // A bare file name or a file directly under "/" has no folder to make.
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(path.substr(0, slash))) {
        error = "cannot create the folder of " + path + ": " + std::strerror(errno);
        return false;
    }
    // Written beside and renamed over, so a crash mid-write leaves the old file whole.
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename below, so the finished file is what
        // takes the old one's place.
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            error = "cannot write " + tmp + ": " + std::strerror(errno);
            return false;
        }
        out << "# Fireteam settings\n";
        out << "sensitivity = " << sensitivity << "\n";
        out << "invert_y = " << (invertY ? "true" : "false") << "\n";
        out << "field_of_view = " << fieldOfView << "\n";
        out << "master_volume = " << masterVolume << "\n";
        out << "effects_volume = " << effectsVolume << "\n";
        out << "music_volume = " << musicVolume << "\n";
        out << "voices_volume = " << voicesVolume << "\n";
        out << "hrtf = " << (hrtf ? "true" : "false") << "\n";
        out << "subtitles = " << (subtitles ? "true" : "false") << "\n";
        out << "fullscreen = " << (fullscreen ? "true" : "false") << "\n";
        out << "vsync = " << (vsync ? "true" : "false") << "\n";
        out << "resolution_scale = " << resolutionScale << "\n";
        out << "quality = " << quality << "\n";
        out << "antialiasing = " << antialiasing << "\n";
        out << "pad_look_speed = " << padLookSpeed << "\n";
        out << "pad_dead_zone = " << padDeadZone << "\n";
        out << "pad_curve = " << padCurve << "\n";
        out << "pad_invert_y = " << (padInvertY ? "true" : "false") << "\n";
        out << "rumble = " << (rumble ? "true" : "false") << "\n";
        out << "aim_assist = " << (aimAssist ? "true" : "false") << "\n";
        out << "\n[keys]\n";
        // The bindings come last, because Load takes every line after the [keys] heading as a
        // binding.
        for (const std::string& action : BindableActions()) out << action << " = " << KeyFor(action) << "\n";
        // Writes are buffered, so a full disk may show only here. Returning before the rename
        // keeps the old settings.
        if (!out.flush()) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces the old file in a single step.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string DefaultSettingsPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored. Next comes ".config" under HOME, and with neither set
    // the current folder.
    if (xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/fireteam/settings.ini";
}

}  // namespace ft::window
