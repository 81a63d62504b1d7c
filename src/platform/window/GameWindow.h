// GameWindow: the desktop window. SDL2 opens it with an OpenGL 3.3 core context and the sound
// device; each frame it reads the world (colliders and renderers, the view camera, the widgets,
// the effects and sounds played) and draws it, and it turns the keyboard and mouse into the
// player's InputState and presses of the buttons on screen — the same input a touch player
// gives, so windowed and headless play are one game.
//
// The window knows nothing of the game: which buttons pause, resume or heal, what the sprites
// look like and which panels are dialogs is told by the program in WindowOptions. No SDL or GL header leaks out of this
// folder's sources.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Controls.h"
#include "platform/window/Parts.h"
#include "platform/window/ScreenContent.h"
#include "platform/window/Settings.h"
#include "platform/window/Sound.h"

namespace ft {
class GameObject;
class World;
namespace window {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Fireteam";
    std::string settingsPath;  // empty: DefaultSettingsPath()
    // Buttons the keys press, by action: the first one shown is pressed. "pause" is pressed
    // too when the window loses focus; "resume" is tried first by the pause key.
    // "close" is pressed by Escape (and a pad's B) on a screen with no game running.
    std::map<std::string, std::vector<std::string>> actionButtons;
    PictureMap pictures;
    std::vector<DialogSpec> dialogs;
    // Pad buttons shown beside widgets while a pad is in use (widget name -> "START", "LB").
    std::map<std::string, std::string> padGlyphs;
    bool pauseOnFocusLoss = true;  // off for scripted runs: a script replays the same game whatever has the focus
    SoundTable sounds;  // the game's clips and scenes, as the sound hears them
};

// Watching the autopilot play: its note on screen, the keys that steer the watching (not the
// game), and the camera in the player's eyes or a spectator's circling above.
struct WatchView {
    bool on = false;
    bool spectator = false;
    std::string note;
    std::vector<std::string> keys;  // by SDL's key names
};

struct FrameTimes {
    double logicMs = 0;  // the world's tick, measured by the caller
    double drawMs = 0;  // reading the world and drawing it, to the swap
};

// What the fight's passes took of the last frame (the F3 figures and the benchmark read them).
struct PassFigures {
    double figuresMs = 0, effectsMs = 0, gunMs = 0;  // soldiers posed and drawn; effects; the gun in hand
    double hudMs = 0;  // the screens over the view: HUD, menus, the F3 and settings panels
    double skinMs = 0;  // the figures' meshes skinned and drawn (on the GPU), apart from figuresMs
    int figures = 0, particles = 0, decals = 0;
};

class GameWindow {
public:
    // Opens the window, its GL context and the sound device (silence when there is none);
    // null with `error` set when no window can be made (no display, no OpenGL 3.3).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Takes the pending window events; false once the player closed the window.
    bool PollEvents(World& world);
    // Writes this frame's controls into the player's InputState and presses keyed buttons.
    // Call once per frame before the world's tick.
    void ApplyInput(World& world, float dt = 1.0f / 60.0f);
    // Draws the world and its screens; Present shows the frame. A screenshot taken in between
    // is exactly the frame shown.
    void Draw(World& world);
    void Present();
    bool SaveScreenshot(const std::string& path, std::string& error);  // PNG

    // Scripted input, as if the player did it.
    bool InjectKey(const std::string& keyName, bool down);  // false: no such key
    void InjectMouseMove(float dx, float dy);
    void InjectMouseButton(int button, bool down);  // 1 left, 3 right
    void InjectWheel(float steps);
    // A virtual gamepad, plugged in and driven through SDL as a real one is (SDL's names for its
    // buttons and axes: "a", "leftshoulder"; "leftx", "righttrigger"). False: no such name, or no pad.
    // Its events are taken at once, so the pad acts on this frame as a script's keys do.
    bool InjectPadPlug(World& world, bool plugged, std::string& error);
    bool InjectPadButton(World& world, const std::string& name, bool down);
    bool InjectPadAxis(World& world, const std::string& name, float value);
    void SetWatch(const WatchView& view);
    std::vector<std::string> TakeWatchKeys();  // the watching keys pressed since the last call
    bool TakePersonInput();  // a person touched the controls since the last call
    // Each change of the player's input as a script line (see Controls::Recorder).
    void SetRecorder(Controls::Recorder recorder);
    // Where a pad's aim assistance may pull (see Controls::AimTarget).
    void SetAimTarget(Controls::AimTarget target);
    bool padUsedLast() const;
    // Clicks the centre of the shown widget `name` as the mouse would; false with `error` when
    // it is not on screen or something covers it.
    bool ClickWidget(World& world, GameObject& widget, std::string& error);
    bool InjectText(const std::string& text);  // as typed on the keyboard; false: no text box has it

    void SetFrameTimes(const FrameTimes& t);
    PassFigures passFigures() const;
    // Waits for the drawing at the end of each fight pass, so that its time is its own and not
    // the driver's queue: for measuring (F3 and the benchmark), at some cost to the frame.
    void SetPassTiming(bool on);
    const RenderStats& renderStats() const;  // the 3D view's last frame: draw calls, triangles, passes
    Settings& settings();
    int width() const;
    int height() const;
    std::vector<std::string> TakeLog();  // lines the window has to say (settings, sound), once each

private:
    struct Impl;
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace window
}  // namespace ft
