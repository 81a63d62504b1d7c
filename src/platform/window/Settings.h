// Settings: what a PC player tunes, kept in an ini file ($XDG_CONFIG_HOME/fireteam/settings.ini,
// else ~/.config/fireteam/settings.ini). Unknown keys and bad values are reported and skipped,
// so a hand-edited file never stops the game; a missing file means the defaults.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace ft::window {

// The actions a key can be bound to, in the order the settings screen lists them.
const std::vector<std::string>& BindableActions();

struct Settings {
    float sensitivity = 0.15f;  // degrees of turn per pixel of mouse travel, whatever the field of view
    bool invertY = false;
    float fieldOfView = 70.0f;  // vertical, degrees
    float masterVolume = 0.8f;
    float effectsVolume = 1.0f;
    float musicVolume = 0.6f;
    float voicesVolume = 1.0f;
    bool hrtf = false;  // binaural sound for headphones
    bool subtitles = true;  // the voice-overs' words on screen
    bool fullscreen = false;
    bool vsync = true;
    float resolutionScale = 1.0f;  // the 3D view's pixels against the window's (0.5..1)
    std::string quality = "medium";  // low, medium, high: shadow cascades and their size
    std::string antialiasing = "off";  // off, fxaa, msaa: each costs a software renderer a pass over the screen
    // A gamepad: the right stick's turn at full tilt, the sticks' dead zone and response curve
    // (the deflection past the dead zone raised to this power: above 1, fine aim near the centre).
    float padLookSpeed = 160.0f;  // degrees a second
    float padDeadZone = 0.15f;
    float padCurve = 2.0f;
    bool padInvertY = false;
    bool rumble = true;  // on firing, hits taken and blasts
    bool aimAssist = true;  // with a pad only
    std::map<std::string, std::string> keys;  // action -> key name (SDL's names: "W", "Left Shift")

    Settings() { RestoreDefaultKeys(); }
    void RestoreDefaultKeys();
    std::string KeyFor(const std::string& action) const;
    // Binds `key` ("R", "Mouse Middle") to `action`; an action that had the key takes the one
    // `action` had, so no key ends up doing two things and none is lost.
    void Bind(const std::string& action, const std::string& key);
    // The action bound to `key`, or empty.
    std::string ActionOf(const std::string& key) const;

    // One setting by its name in the file ("sensitivity", "keys.reload"); false: no such setting or value.
    bool Set(const std::string& key, const std::string& value);
    // The settings that change what the player's input does (sensitivity, bindings, the pad's), by
    // name and value, so that a replay plays as it was played.
    std::vector<std::pair<std::string, std::string>> PlayLines() const;
    // Reads `path` over the current values; problems go to `warnings`, one line each.
    bool Load(const std::string& path, std::vector<std::string>& warnings);
    bool Save(const std::string& path, std::string& error) const;  // creates the folder
    void Clamp();  // every value within its range
};

std::string DefaultSettingsPath();

}  // namespace ft::window
