/*
 * Ties the game to the desktop: it opens an SDL window with an OpenGL context, turns events into
 * input for the World, and draws the 3D view, the screens and the Dear ImGui panels. In a frame
 * PollEvents collects input, ApplyInput acts on it, Draw fills the back buffer and Present shows
 * it. The pointer mode that ApplyInput settles decides how the following PollEvents reads the
 * mouse. The Inject calls feed the same controls and pads as real events do. Messages from the
 * parts gather in one log until TakeLog empties it.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/framework/InputState.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/Controls.h"
#include "platform/window/Gamepads.h"
#include "platform/window/Gl.h"
#include "platform/window/Parts.h"
#include "platform/window/Shapes.h"
#include "platform/window/Sound.h"

namespace ft::window {

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A scancode stands for the key's place on the board, so a binding stays on the same physical key
// when the keyboard layout changes.
std::string KeyName(SDL_Scancode sc) { return SDL_GetScancodeName(sc); }
// Mouse buttons bind like keys, by these names.
std::string MouseButtonName(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return "Mouse Left";
        case SDL_BUTTON_RIGHT: return "Mouse Right";
        case SDL_BUTTON_MIDDLE: return "Mouse Middle";
        case SDL_BUTTON_X1: return "Mouse 4";
        case SDL_BUTTON_X2: return "Mouse 5";
        // The empty name tells PollEvents that this button cannot be bound.
        default: return {};
    }
}

// A row of radio buttons for a setting with a few named values.
void Choice(const char* label, std::string& value, std::initializer_list<const char*> options) {
    ImGui::TextUnformatted(label);
    for (const char* o : options) {
        // The first option starts at a fixed 160 so that the rows line up; an offset of 0 puts the
        // others right after the one before.
        ImGui::SameLine(o == *options.begin() ? 160.0f : 0.0f);
        // ImGui hides what follows the ## but uses it for the id, which keeps equal options in
        // different rows apart.
        if (ImGui::RadioButton((std::string(o) + "##" + label).c_str(), value == o)) value = o;
    }
}
}  // namespace

struct GameWindow::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    WorldView world3d;
    ScreenView screens;
    SoundOut sound;
    std::string soundCapture;  // $FIRETEAM_SOUND_CAPTURE: what was heard goes to this WAV file at the end
    // Follows the window's focus events; Draw hands a lost focus on to the sound mix when
    // pauseOnFocusLoss is set.
    bool focused = true;
    Settings settings;
    std::string settingsPath;
    std::vector<std::string> log;

    Controls controls;
    Gamepads pads;
    WatchView watch;
    // Presses of the watch's own keys, kept until TakeWatchKeys fetches them; they do not reach
    // the controls.
    std::vector<std::string> watchPressed;
    bool pointerToggled = false;  // the player freed the pointer (touch controls)
    // True while the mouse is a pointer on the screen, false while its relative motion goes to the
    // controls. ApplyInput sets it, so PollEvents works with the value from the frame before.
    bool pointerMode = true;
    bool settingsOpen = false, overlayOpen = false;
    std::string rebinding;  // the action waiting for a key on the settings screen
    // Handed in by SetFrameTimes and only shown on the overlay.
    FrameTimes times;
    bool passTiming = false;
    double hudMs = 0;  // the last frame's screens over the view
    double fpsClock = 0;
    int fpsFrames = 0;
    float fps = 0;

    // The size in real pixels, which on a high-DPI display can exceed the window size that SDL
    // reports the mouse in. It is asked for at each call, so a resize needs no handling of its
    // own.
    int w() const {
        int x = 0, y = 0;
        SDL_GL_GetDrawableSize(window, &x, &y);
        return x;
    }
    int h() const {
        int x = 0, y = 0;
        SDL_GL_GetDrawableSize(window, &x, &y);
        return y;
    }
    // Scales from window units to pixels and flips y, because SDL counts from the top and the UI
    // from the bottom. With a window of 800x600 and a drawable of 1600x1200, (100, 50) becomes
    // (200, 1100).
    Vector2 ToPixels(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = ww > 0 ? static_cast<float>(w()) / static_cast<float>(ww) : 1.0f;
        float sy = wh > 0 ? static_cast<float>(h()) / static_cast<float>(wh) : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(h()) - static_cast<float>(y) * sy};
    }
    // The order of the tests is the order of priority: the watch's keys, then a waiting rebinding,
    // then the release left over from one, and only what remains goes to the controls.
    void Key(const std::string& name, bool down) {
        if (watch.on && std::find(watch.keys.begin(), watch.keys.end(), name) != watch.keys.end()) {
            if (down) watchPressed.push_back(name);
            return;
        }
        if (down && !rebinding.empty()) {
            // Escape gives up the rebinding; a key another action holds swaps with it.
            if (name != "Escape") settings.Bind(rebinding, name);
            rebinding.clear();
            swallowed = name;
            return;
        }
        if (!down && name == swallowed) {  // the key that ended a rebinding does nothing more
            swallowed.clear();
            return;
        }
        controls.Key(name, down);
    }
    // The key or button that ended a rebinding, until it is released. Without it the controls
    // would get a release for a press they never saw.
    std::string swallowed;
    std::string shownScene;  // the scene last drawn, and when it first was (the fade)
    // Starts 10 seconds in the past, so the fade is long over until Draw notes a scene change.
    double sceneShownAt = -10;
    // A failed save is only logged; the settings in memory stay in force.
    void SaveSettings() {
        std::string error;
        if (!settings.Save(settingsPath, error)) log.push_back("settings not saved: " + error);
    }
    // Needs the window and a current OpenGL context, since the swap interval belongs to the
    // context.
    void ApplyDisplaySettings() {
        SDL_SetWindowFullscreen(window, settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    }
    void SettingsScreen(World& world);
    void Overlay(World& world);
    void TakePadEvents(World& world);
    void PadGlyphs(World& world);
    void WatchNote();
};

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Takes things down in an order that keeps what each step needs: ImGui's backends go while the
// OpenGL context still lives, the context before its window, and the rest of Impl before SDL
// itself quits.
GameWindow::~GameWindow() {
    if (!impl_) return;
    // Written first, because the captured samples go away with impl_. A failure is printed, as the
    // log can no longer be fetched.
    if (!impl_->soundCapture.empty()) {
        std::string error;
        if (!WriteWav(impl_->soundCapture, impl_->sound.captured(), 2, impl_->sound.rate(), error))
            std::fprintf(stderr, "fireteam: %s\n", error.c_str());
    }
    if (ImGui::GetCurrentContext()) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_.reset();
    SDL_VideoQuit();
    SDL_Quit();
}

// Builds the parts in the order they depend on each other. Until the GameWindow exists its
// destructor cannot clean up, so each failing step undoes by hand what was made before it, then
// returns null. Missing sound is no failure: it is logged and the game goes on.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->controls = Controls(options.actionButtons, options.dialogs);
    impl->screens.SetPictures(options.pictures);
    impl->settingsPath = options.settingsPath.empty() ? DefaultSettingsPath() : options.settingsPath;
    std::vector<std::string> warnings;
    // Loaded before the window is made, because the fullscreen and vsync choices are needed for it
    // below.
    impl->settings.Load(impl->settingsPath, warnings);
    for (auto& w : warnings) impl->log.push_back("settings: " + w);

    // A desktop display only (X11 or Wayland) unless the player names a driver: SDL would
    // otherwise fall back to taking over the console or to drawing nowhere.
    bool video = false;
    // The name is only tested for here; SDL_Init reads the variable itself.
    if (const char* named = SDL_getenv("SDL_VIDEODRIVER"); named && *named) {
        video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    } else {
        // Starts events alone; the video driver is then chosen by name, and the first that works
        // is kept, X11 before Wayland.
        SDL_Init(SDL_INIT_EVENTS);
        for (const char* driver : {"x11", "wayland"})
            if (SDL_VideoInit(driver) == 0) {
                video = true;
                break;
            }
    }
    if (!video) {
        error = "no X11 or Wayland display to open a window on";
        SDL_VideoQuit();
        SDL_Quit();
        return nullptr;
    }
    impl->log.push_back(std::string("video: ") + SDL_GetCurrentVideoDriver());
    // A pad keeps playing when another window has the focus (a second screen, a virtual display).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    impl->pads.Open(impl->settingsPath, impl->log);
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // ALLOW_HIGHDPI is what lets the drawable have more pixels than the window has units, hence
    // the scaling in ToPixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (impl->settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, flags);
    if (!impl->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_VideoQuit();
        SDL_Quit();
        return nullptr;
    }
    impl->gl = SDL_GL_CreateContext(impl->window);
    if (!impl->gl) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(impl->window);
        SDL_VideoQuit();
        SDL_Quit();
        return nullptr;
    }
    // Possible only now: creating the context has also made it current.
    SDL_GL_SetSwapInterval(impl->settings.vsync ? 1 : 0);
    // The screens are not started if the 3D view fails, so the error comes from the first that
    // did.
    if (!impl->world3d.Init(error) || !impl->screens.Init(kFont, error)) {
        SDL_GL_DeleteContext(impl->gl);
        SDL_DestroyWindow(impl->window);
        SDL_VideoQuit();
        SDL_Quit();
        return nullptr;
    }
    std::string soundError;
    impl->sound.SetTable(options.sounds);
    // With the variable set no sound device is tried, not even when the capture cannot be started.
    if (const char* capture = std::getenv("FIRETEAM_SOUND_CAPTURE"); capture && *capture) {
        // A recording of what would be heard, frame by frame of game time, with no device needed.
        if (impl->sound.OpenCapture(soundError))
            impl->soundCapture = capture;
        else
            impl->log.push_back(soundError + "; playing without sound");
    } else if (!impl->sound.Open(soundError)) {
        impl->log.push_back(soundError + "; playing without sound");
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // our settings file is the only one we write
    ImGui::StyleColorsDark();
    // The backends need both the ImGui context and the window's OpenGL context, so they come last.
    ImGui_ImplSDL2_InitForOpenGL(impl->window, impl->gl);
    // This GLSL version goes with the 3.3 core context asked for above.
    ImGui_ImplOpenGL3_Init("#version 330 core");
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

// Empties SDL's queue. Keys are only passed on here and their actions are carried out by
// ApplyInput, but losing the focus or the playing pad presses pause at once.
bool GameWindow::PollEvents(World& world) {
    Impl& s = *impl_;
    SDL_Event e;
    const bool imgui = s.settingsOpen || s.overlayOpen;
    while (SDL_PollEvent(&e)) {
        if (imgui) ImGui_ImplSDL2_ProcessEvent(&e);
        // ImGui wants the mouse while it is over or dragging one of its windows; such a click must
        // not also press a game button lying beneath.
        const bool uiMouse = s.settingsOpen && ImGui::GetIO().WantCaptureMouse;
        switch (e.type) {
            // Returns at once, leaving any later events in the queue unread.
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                // Leaving the window pauses the game, as a player alt-tabbing away expects.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && s.options.pauseOnFocusLoss && world.time().timeScale > 0) {
                    s.controls.Record("key press " + s.settings.KeyFor("pause"));  // a replay pauses there too
                    s.controls.PressAction(world, "pause");
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    s.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                break;
            case SDL_KEYDOWN:
                // The system's auto-repeat is dropped, so a held key counts as one press.
                if (!e.key.repeat) s.Key(KeyName(e.key.keysym.scancode), true);
                break;
            case SDL_KEYUP: s.Key(KeyName(e.key.keysym.scancode), false); break;
            case SDL_MOUSEMOTION:
                if (s.pointerMode) s.controls.focus().HideRing();  // the mouse leads again
                // Relative motion is used because the absolute position means nothing while the
                // pointer is captured.
                if (!s.pointerMode) s.controls.MouseMove(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A mouse button bound to an action works as its key; while a rebinding waits,
                // it is the new binding.
                if (const std::string name = MouseButtonName(e.button.button); !name.empty()) {
                    const bool binding = !s.rebinding.empty();
                    // Three cases go to Key: a press while a rebinding waits, a button bound to an
                    // action, and the release of the button that has just ended a rebinding. A
                    // release during the wait is left out.
                    if ((binding && down) || (!binding && !s.settings.ActionOf(name).empty()) || name == s.swallowed) {
                        s.Key(name, down);
                        // Stops here so that the button chosen as a binding does not also click
                        // what lies under it. A bound button outside a rebinding goes on, and can
                        // still click as a pointer.
                        if (binding) break;
                    }
                }
                if (s.pointerMode) {
                    if (down && e.button.button == SDL_BUTTON_LEFT && !uiMouse)
                        s.controls.ClickAt(s.ToPixels(e.button.x, e.button.y));
                    // Not held back by uiMouse, so a press begun on a game button ends even if the
                    // pointer has moved onto the settings screen.
                    if (!down) s.controls.ReleaseMouseButtons();
                } else if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
                    s.controls.MouseButton(e.button.button == SDL_BUTTON_LEFT ? 1 : 3, down);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                if (!s.pointerMode) s.controls.Wheel(static_cast<float>(e.wheel.y));
                break;
            case SDL_TEXTINPUT:
                // With the settings screen open the text belongs to ImGui, which was given the
                // event above.
                if (!s.settingsOpen) s.controls.TypeText(e.text.text);
                break;
            default:
                // Pulling out the playing pad pauses, as a player who lost the controls expects.
                if (s.pads.Event(e, s.controls, s.log) && world.time().timeScale > 0) s.controls.PressAction(world, "pause");
                break;
        }
    }
    return true;
}

// Call once a frame after PollEvents. Actions that concern the window are dealt with here, and the
// others go to the World through PressAction.
void GameWindow::ApplyInput(World& world, float dt) {
    Impl& s = *impl_;
    s.pads.Feel(world, s.settings.rumble);
    // Keys with a meaning in the window, then the keyed buttons.
    for (const std::string& action : s.controls.PressedActions(s.settings)) {
        // Tested before the general case, so the pause key closes the settings screen without also
        // acting on the game behind it.
        if (action == "pause" && s.settingsOpen) {
            s.settingsOpen = false;
            s.SaveSettings();
        } else if (action == "pointer") {
            // Frees the pointer in a fight; on a menu Tab moves the focus instead.
            if (!s.controls.PointerWanted(world)) s.pointerToggled = !s.pointerToggled;
        } else if (action == "settings") {
            s.settingsOpen = !s.settingsOpen;
            // The flag has already been flipped, so this is the opening case. It stops a running
            // game, and closing the screen does not start it again.
            if (s.settingsOpen && world.time().timeScale > 0) s.controls.PressAction(world, "pause");
            if (!s.settingsOpen) s.SaveSettings();
        } else if (action == "overlay") {
            s.overlayOpen = !s.overlayOpen;
        } else {
            s.controls.PressAction(world, action);
        }
    }
    // Worked out after the actions, which may have changed each of its three conditions, and
    // before Apply, which needs the result.
    s.pointerMode = s.controls.PointerWanted(world) || s.pointerToggled || s.settingsOpen;
    // Relative mode hides the cursor and keeps reporting motion where a free pointer would stop at
    // the edge of the screen.
    SDL_SetRelativeMouseMode(s.pointerMode ? SDL_FALSE : SDL_TRUE);
    s.controls.Apply(world, s.settings, !s.pointerMode, s.w(), s.h(), dt);
    // The system's text input (and its composition of accents and scripts) only while a box
    // has the keyboard.
    const bool typing = s.controls.Editing() != nullptr;
    // SDL is told only when the wanted state differs from the present one. While the settings
    // screen is open the state is left as it is.
    if (!s.settingsOpen && typing != (SDL_IsTextInputActive() == SDL_TRUE)) typing ? SDL_StartTextInput() : SDL_StopTextInput();
}

// Builds the whole screen anew each frame, with widgets that write straight into settings, so a
// change counts before the screen is closed. Saving waits for the closing.
void GameWindow::Impl::SettingsScreen(World& world) {
    // It fits the window down to 800x600: the keys scroll in their own box, Restore and Close
    // stay in view below it.
    const float ww = std::min(720.0f, static_cast<float>(w()) - 40.0f), wh = std::min(660.0f, static_cast<float>(h()) - 40.0f);
    // The pivot of 0.5, 0.5 places the window's middle on the given point instead of its corner.
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(w()) * 0.5f, static_cast<float>(h()) * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(ww, wh), ImGuiCond_Always);
    bool open = true;
    ImGui::Begin("Settings", &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar);
    ImGui::SliderFloat("Mouse sensitivity", &settings.sensitivity, 0.01f, 2.0f, "%.3f", ImGuiSliderFlags_Logarithmic);
    // A second field on the same value, for exact steps of 0.005 that are hard to hit on the
    // slider. A number typed here may lie beyond the slider's ends; Clamp below deals with it.
    ImGui::InputFloat("##fine", &settings.sensitivity, 0.005f, 0.05f, "%.3f deg per pixel");
    ImGui::Checkbox("Invert Y", &settings.invertY);
    ImGui::SliderFloat("Field of view", &settings.fieldOfView, 50.0f, 110.0f, "%.0f deg");
    ImGui::SliderFloat("Master volume", &settings.masterVolume, 0.0f, 1.0f, "%.2f");
    ImGui::SliderFloat("Effects volume", &settings.effectsVolume, 0.0f, 1.0f, "%.2f");
    ImGui::SliderFloat("Music volume", &settings.musicVolume, 0.0f, 1.0f, "%.2f");
    ImGui::SliderFloat("Voices volume", &settings.voicesVolume, 0.0f, 1.0f, "%.2f");
    ImGui::Checkbox("Headphones (HRTF)", &settings.hrtf);
    ImGui::Checkbox("Subtitles", &settings.subtitles);
    // Checkbox returns true only in the frame of the click, so the display mode is not set again
    // each frame.
    if (ImGui::Checkbox("Fullscreen", &settings.fullscreen)) ApplyDisplaySettings();
    if (ImGui::Checkbox("Vertical sync", &settings.vsync)) ApplyDisplaySettings();
    ImGui::SliderFloat("Resolution scale", &settings.resolutionScale, 0.5f, 1.0f, "%.2f");
    Choice("Quality", settings.quality, {"low", "medium", "high"});
    Choice("Anti-aliasing", settings.antialiasing, {"off", "fxaa", "msaa"});
    ImGui::Separator();
    ImGui::TextUnformatted("Gamepad");
    ImGui::SliderFloat("Look speed", &settings.padLookSpeed, 30.0f, 600.0f, "%.0f deg/s");
    ImGui::SliderFloat("Dead zone", &settings.padDeadZone, 0.0f, 0.5f, "%.2f");
    ImGui::SliderFloat("Response curve", &settings.padCurve, 1.0f, 4.0f, "%.1f");
    ImGui::Checkbox("Invert Y (pad)", &settings.padInvertY);
    ImGui::SameLine();
    ImGui::Checkbox("Rumble", &settings.rumble);
    ImGui::SameLine();
    ImGui::Checkbox("Aim assistance", &settings.aimAssist);
    ImGui::Separator();
    ImGui::TextUnformatted("Keys: click one, then press a key or a mouse button (Esc: keep it)");
    // Room for one row of buttons. Passed as a negative height, it makes the box of keys take all
    // the space left except that row.
    const float footer = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
    ImGui::BeginChild("keys", ImVec2(0, -footer), true);
    const float half = ImGui::GetContentRegionAvail().x * 0.5f;
    int column = 0;
    for (const std::string& action : BindableActions()) {
        // The action after the ## keeps the ids apart even where two buttons show the same text.
        std::string label = (rebinding == action ? std::string("press a key...") : settings.KeyFor(action)) + "##" + action;
        if (column == 1) ImGui::SameLine(half);
        ImGui::TextUnformatted(action.c_str());
        // Two actions share a row. With half = 350 the buttons start at 100 and 450 and are 240
        // wide.
        ImGui::SameLine(column * half + 100);
        // From here on Impl::Key takes the next press as the new binding.
        if (ImGui::Button(label.c_str(), ImVec2(std::max(80.0f, half - 110), 0))) rebinding = action;
        column = 1 - column;
    }
    ImGui::EndChild();
    if (ImGui::Button("Restore defaults")) {
        // Replaces every setting, bindings included, so a waiting rebinding is dropped and the
        // display settings are applied again.
        settings = Settings();
        rebinding.clear();
        ApplyDisplaySettings();
    }
    ImGui::SameLine();
    if (ImGui::Button("Close")) open = false;
    ImGui::End();
    // Runs before the save below, so what is written has been through the limits.
    settings.Clamp();
    // Reached by the cross in the title bar as well as by Close, since ImGui clears the same flag.
    if (!open) {
        settingsOpen = false;
        SaveSettings();
    }
    (void)world;
}

void GameWindow::Impl::WatchNote() {
    // A band at the bottom middle, clear of the HUD's corners and of the dialogs in the middle.
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    // Measured first, so the band fits the text and can be centred on it.
    const ImVec2 size = ImGui::CalcTextSize(watch.note.c_str());
    const ImVec2 at((static_cast<float>(w()) - size.x) * 0.5f, static_cast<float>(h()) - size.y - 12.0f);
    draw->AddRectFilled(ImVec2(at.x - 12, at.y - 6), ImVec2(at.x + size.x + 12, at.y + size.y + 6), IM_COL32(30, 36, 44, 200),
                        6);
    draw->AddText(at, IM_COL32(240, 240, 235, 255), watch.note.c_str());
}

// A spectator's camera: high behind the player, circling slowly, looking at where the player stands.
CameraPose SpectatorPose(const CameraPose& eyes, double now, float aspect) {
    CameraPose c = eyes;
    // 0.15 radians a second, so one round takes about 42 seconds.
    const float a = static_cast<float>(now) * 0.15f;
    const Vector3 target = eyes.position + Vector3{0, -0.6f, 0};
    // 9 out and 5.5 up, which keeps the camera about 10.5 from its target all the way round.
    c.position = target + Vector3{std::sin(a) * 9.0f, 5.5f, std::cos(a) * 9.0f};
    c.forward = (target - c.position).normalized();
    // The camera is never straight above its target, so forward is not parallel to up and the
    // cross product has a length to normalise.
    c.right = Vector3::Cross(Vector3::up(), c.forward).normalized();
    c.up = Vector3::Cross(c.forward, c.right);
    RebuildView(c);
    // Keeps the field of view of the player's camera but sets its own near and far planes.
    c.proj = Mat4::Perspective(c.fovY, aspect, 0.05f, 500.0f);
    return c;
}

void GameWindow::Impl::PadGlyphs(World& world) {
    // A round badge with the pad button's name at the widget's top-left corner.
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    for (const auto& [name, glyph] : options.padGlyphs) {
        GameObject* o = world.Find(name);
        Widget* wd = o ? o->GetComponent<Widget>() : nullptr;
        // A name may have no object in the present scene, or one without a widget; both are passed
        // over like a hidden widget.
        if (!wd || WidgetAlpha(*wd) <= 0.01f) continue;
        const ImVec2 size = ImGui::CalcTextSize(glyph.c_str());
        // The largest of three wins. In a view 1080 high the second gives 22.5, while a name 50
        // wide asks for 30, leaving 5 free on each side.
        const float radius = std::max({12.0f, static_cast<float>(h()) / 48.0f, size.x * 0.5f + 5.0f});
        const Rect r = ScreenRect(*wd, w(), h());
        // ScreenRect counts y from the bottom and ImGui from the top, so the widget's top edge,
        // r.y + r.height, is taken from the height.
        const ImVec2 at(r.x - radius * 0.2f, static_cast<float>(h()) - (r.y + r.height) + radius * 0.6f);
        draw->AddCircleFilled(at, radius, IM_COL32(30, 36, 44, 220));
        draw->AddCircle(at, radius, IM_COL32(217, 168, 38, 255), 0, 2.0f);
        draw->AddText(ImVec2(at.x - size.x * 0.5f, at.y - size.y * 0.5f), IM_COL32(240, 240, 235, 255), glyph.c_str());
    }
}

void GameWindow::Impl::Overlay(World& world) {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.55f);
    // NoInputs and NoNav let the mouse and the keys pass through to what lies beneath.
    ImGui::Begin(
        "##overlay", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoNav);
    ImGui::Text("%.0f fps  logic %.2f ms  drawing %.2f ms", static_cast<double>(fps), times.logicMs, times.drawMs);
    ImGui::Text("objects %zu  time scale %.2f  t %.1f s", world.objectCount(), static_cast<double>(world.time().timeScale),
                world.time().time);
    const RenderStats& r = world3d.stats();
    ImGui::Text("%s  %d draw calls  %zu triangles  %d instances  %d cascades (%s, %s)", r.place.c_str(), r.drawCalls,
                r.triangles, r.instances, r.cascades, settings.quality.c_str(), settings.antialiasing.c_str());
    ImGui::Text("passes ms: collect %.2f  shadows %.2f  sky %.2f  world %.2f  effects+gun %.2f  post %.2f", r.collectMs,
                r.shadowMs, r.skyMs, r.worldMs, r.effectsMs, r.postMs);
    ImGui::TextUnformatted(world3d.FightFigures().c_str());
    // The view's figures above belong to this frame, but this time is still running while the
    // overlay is built, so the value is the one before.
    ImGui::Text("HUD and screens %.2f ms", hudMs);
    if (ViewCamera* v = ViewCamera::Main(world)) {
        Vector3 p = v->transform().position();
        ImGui::Text("eye %.1f %.1f %.1f  yaw %.0f pitch %.0f", static_cast<double>(p.x), static_cast<double>(p.y),
                    static_cast<double>(p.z), static_cast<double>(v->yaw), static_cast<double>(v->pitch));
    }
    ImGui::End();
}

// Paints from back to front: the 3D view, its overlay, the game's screens, then ImGui. Each layer
// covers the ones before it, and Present is needed to show the result.
void GameWindow::Draw(World& world) {
    Impl& s = *impl_;
    const int w = s.w(), h = s.h();
    const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    // Counts each frame but works out the rate about once a second: 90 frames in 1.5 seconds give
    // 60.
    if (++s.fpsFrames, now - s.fpsClock >= 1.0) {
        s.fps = static_cast<float>(s.fpsFrames / (now - s.fpsClock));
        s.fpsClock = now, s.fpsFrames = 0;
    }
    float fov = s.settings.fieldOfView;
    // The main view camera's own field of view, when there is one, takes the place of the setting.
    if (ViewCamera* v = ViewCamera::Main(world)) fov = v->fieldOfView;
    // A field of view of 60 becomes 36.
    if (InputState* in = world.FindObjectOfType<InputState>(); in && in->zoomHold) fov *= 0.6f;  // aiming down the sights
    // Guards against dividing by a height of zero.
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    CameraPose cam = s.world3d.Camera(world, fov, aspect);
    const bool spectator = s.watch.on && s.watch.spectator && cam.valid;
    if (spectator) cam = SpectatorPose(cam, now, aspect);
    // The hands are made for the view through the player's eyes, so they are left out when seen
    // from elsewhere.
    s.world3d.ShowHands(!spectator);

    s.world3d.SetPassTiming(s.passTiming || s.overlayOpen);  // the figures shown are the passes' own
    // The 3D view renders at the chosen resolution scale and quality; it is stretched to the window.
    s.world3d.Draw(world, cam, now, w, h, {s.settings.quality, s.settings.antialiasing, s.settings.resolutionScale});
    for (auto& line : s.world3d.TakeLog()) s.log.push_back(line);
    const bool timed = s.passTiming || s.overlayOpen;
    if (timed) glFinish();  // the view's drawing is its own, not the HUD's
    const auto hudFrom = std::chrono::steady_clock::now();
    // Back to the full window, since the view may have been rendered at a smaller scale.
    glViewport(0, 0, w, h);
    s.world3d.DrawOverlay(w, h);

    SoundMix mix{s.settings.masterVolume, s.settings.effectsVolume, s.settings.musicVolume,
                 s.settings.voicesVolume, s.settings.hrtf,          !s.focused && s.options.pauseOnFocusLoss};
    // Comes before the screens, which show the subtitles this update leaves. It is given the same
    // pose as the picture, the spectator's included.
    s.sound.Update(world, cam, mix);
    for (std::string& line : s.sound.TakeLog()) s.log.push_back(std::move(line));
    static const std::vector<std::string> kNoSubtitles;
    s.screens.SetEditing(s.controls.Editing());
    ScreenMarks marks;
    // A short fade up from black when the scene changes.
    // Timed on the game's clock, so a scripted run's pictures see the same fade a player does.
    const double gameNow = world.time().realtimeSinceStartup;
    if (world.activeScene().name != s.shownScene) s.shownScene = world.activeScene().name, s.sceneShownAt = gameNow;
    // 1 at the change, 0.8 after 0.07 seconds and 0 from 0.35 seconds on.
    marks.fade = std::clamp(1.0f - static_cast<float>(gameNow - s.sceneShownAt) / 0.35f, 0.0f, 1.0f);
    // Found first, because the focus ring and the hovered button are both confined to this dialog.
    marks.modal = s.controls.ModalDialog(world);
    marks.focused = s.controls.focus().ringShown() ? s.controls.focus().Focused(world, marks.modal) : nullptr;
    // With the mouse captured there is no pointer on the screen, so nothing is marked as hovered
    // or held.
    if (s.pointerMode) {
        int mx = 0, my = 0;
        const Uint32 buttons = SDL_GetMouseState(&mx, &my);
        marks.hovered = ButtonAt(world, s.ToPixels(mx, my), w, h, marks.modal);
        marks.held = (buttons & SDL_BUTTON_LMASK) != 0;
    }
    s.screens.Draw(world, w, h, s.settings.subtitles ? s.sound.subtitles() : kNoSubtitles, marks);

    const bool glyphs = s.controls.padUsedLast() && !s.options.padGlyphs.empty();
    const bool note = s.watch.on && !s.watch.note.empty();
    // The whole ImGui frame is skipped when none of its four users has something to show.
    if (s.settingsOpen || s.overlayOpen || glyphs || note) {
        // The backends hand ImGui its input and display size, so their calls come before its own
        // NewFrame.
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        if (glyphs) s.PadGlyphs(world);
        if (note) s.WatchNote();
        if (s.overlayOpen) s.Overlay(world);
        if (s.settingsOpen) s.SettingsScreen(world);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    // Without this wait hudMs would hold only the time spent issuing the calls.
    if (timed) glFinish();
    s.hudMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - hudFrom).count();
}

// With vertical sync on, this can wait for the display.
void GameWindow::Present() { SDL_GL_SwapWindow(impl_->window); }

// Reads the back buffer, so it belongs after Draw and before Present; a swap leaves that buffer
// undefined.
bool GameWindow::SaveScreenshot(const std::string& path, std::string& error) {
    const int w = impl_->w(), h = impl_->h();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // OpenGL pads rows to 4 bytes by default. A width of 101 gives rows of 303 bytes, which would
    // be padded to 304 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 3;
    // OpenGL delivers the lowest row first and a PNG starts at the top: at a height of 1080, row 0
    // is taken from row 1079.
    for (int y = 0; y < h; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(h - 1 - y) * row], row, &topDown[static_cast<size_t>(y) * row]);
    return WritePng(path, w, h, topDown, error);
}

// Goes through Impl::Key, so the watch's keys and a waiting rebinding treat it like a real one. A
// name that is not known gives false and does nothing.
bool GameWindow::InjectKey(const std::string& keyName, bool down) {
    const std::string name = Controls::KeyName(keyName);
    if (name.empty()) return false;
    impl_->Key(name, down);
    return true;
}

// This and the three calls below go straight to the controls, past the pointer mode and settings
// screen tests that PollEvents makes.
void GameWindow::InjectMouseMove(float dx, float dy) { impl_->controls.MouseMove(dx, dy); }
bool GameWindow::InjectText(const std::string& text) { return impl_->controls.TypeText(text); }
void GameWindow::InjectMouseButton(int button, bool down) { impl_->controls.MouseButton(button, down); }
void GameWindow::InjectWheel(float steps) { impl_->controls.Wheel(steps); }

// Handles pad events at once, so that an injected one has arrived when the call returns. The
// joystick update makes SDL notice the change, and only game controller events are taken out; keys
// and mouse stay queued for PollEvents.
void GameWindow::Impl::TakePadEvents(World& world) {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) > 0)
        if (pads.Event(e, controls, log) && world.time().timeScale > 0) controls.PressAction(world, "pause");
}

bool GameWindow::InjectPadPlug(World& world, bool plugged, std::string& error) {
    if (plugged ? !impl_->pads.PlugVirtual(error) : !impl_->pads.UnplugVirtual()) {
        // Unplugging takes no error text, so a message is supplied here.
        if (error.empty()) error = "no pad is plugged in";
        return false;
    }
    impl_->TakePadEvents(world);
    return true;
}
bool GameWindow::InjectPadButton(World& world, const std::string& name, bool down) {
    if (!impl_->pads.VirtualButton(name, down)) return false;
    impl_->TakePadEvents(world);
    return true;
}
bool GameWindow::InjectPadAxis(World& world, const std::string& name, float value) {
    if (!impl_->pads.VirtualAxis(name, value)) return false;
    impl_->TakePadEvents(world);
    return true;
}
void GameWindow::SetWatch(const WatchView& view) { impl_->watch = view; }
// Leaves an empty list behind, so each press is reported once.
std::vector<std::string> GameWindow::TakeWatchKeys() { return std::exchange(impl_->watchPressed, {}); }
bool GameWindow::TakePersonInput() { return impl_->controls.TakeActed(); }
void GameWindow::SetRecorder(Controls::Recorder recorder) { impl_->controls.SetRecorder(std::move(recorder)); }
void GameWindow::SetAimTarget(Controls::AimTarget target) { impl_->controls.SetAimTarget(std::move(target)); }
bool GameWindow::padUsedLast() const { return impl_->controls.padUsedLast(); }

bool GameWindow::ClickWidget(World& world, GameObject& widget, std::string& error) {
    return impl_->controls.ClickWidget(world, widget, impl_->w(), impl_->h(), error);
}

void GameWindow::SetFrameTimes(const FrameTimes& t) { impl_->times = t; }

// Gathers times already measured by the last Draw. Unless pass timing or the overlay was on, they
// do not include waiting for the GPU.
PassFigures GameWindow::passFigures() const {
    PassFigures f;
    impl_->world3d.FightTimes(f.figuresMs, f.effectsMs, f.gunMs, f.figures, f.particles, f.decals);
    f.hudMs = impl_->hudMs;
    f.skinMs = impl_->world3d.SkinningMs();
    return f;
}

// Draw turns timing on for this flag or for an open overlay; the waits it adds make the frame
// itself slower.
void GameWindow::SetPassTiming(bool on) { impl_->passTiming = on; }
const RenderStats& GameWindow::renderStats() const { return impl_->world3d.stats(); }
// A change of fullscreen or vsync made through this reference does not touch the display by
// itself.
Settings& GameWindow::settings() { return impl_->settings; }
int GameWindow::width() const { return impl_->w(); }
int GameWindow::height() const { return impl_->h(); }

std::vector<std::string> GameWindow::TakeLog() {
    std::vector<std::string> out;
    // The swap empties the log, so each line is handed out once.
    out.swap(impl_->log);
    return out;
}

}  // namespace ft::window
