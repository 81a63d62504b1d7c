/*
 * Input events pile up between frames as held sets, press queues, summed mouse motion and
 * last-known pad axes, and Apply spends them once a frame. Apply first writes the frame to the
 * recorder, then plays the queued clicks, then either steers the menus or fills the world's
 * InputState, and finally empties the queues while held keys, buttons and axes stay. Keyboard,
 * mouse and pad meet in the same InputState fields, so ApplyPad runs after the keys have set the
 * movement. Code that wants the frame's presses, such as PressedActions, has to ask before Apply.
 */
#include "platform/window/Controls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/framework/InputState.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/Parts.h"
#include "platform/window/Settings.h"

namespace ft::window {

// The trip from name to scancode and back gives one spelling per key: "left shift" comes out as
// "Left Shift". Held and pressed keys are compared as exact strings, so other spellings would not
// match.
std::string Controls::KeyName(const std::string& name) {
    // A table lookup: it needs no video or event system, so it serves headless runs too.
    const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    return sc == SDL_SCANCODE_UNKNOWN ? std::string() : std::string(SDL_GetScancodeName(sc));
}

namespace {
// Aim assistance for a pad, by the target's distance: within `slowRadius` degrees of the crosshair the
// look slows to `slowFactor` of its speed, so a stick sweep does not fly past; within `pullRadius` the
// view drifts toward the target, closing `pullRate` of the gap a second at full stick deflection. The
// pull acts only while the player moves the stick, so it helps an aim and never takes one.
struct AimAssistRow {
    float maxDistance;  // metres
    float slowRadius, slowFactor;
    float pullRadius, pullRate;
};
// Rows run from near to far because AimAssistScale takes the first whose maxDistance reaches the
// target: 20 m picks the 30 m row, and past 80 m there is no assistance. In each row the pull
// reaches wider than the slowdown.
constexpr AimAssistRow kAimAssist[] = {
    {10.0f, 6.0f, 0.50f, 10.0f, 0.35f},
    {30.0f, 3.5f, 0.55f, 6.0f, 0.25f},
    {80.0f, 2.0f, 0.65f, 3.5f, 0.15f},
};

// A stick's deflection past the dead zone, rescaled to 0..1 and bent by the response curve.
Vector2 Shaped(float x, float y, float deadZone, float curve) {
    const float r = std::sqrt(x * x + y * y);
    // Besides resting sticks, this keeps the division by r below away from zero even if the dead
    // zone is negative.
    if (r <= deadZone || r <= 0) return {0, 0};
    // With a dead zone of 0.2 and a curve of 2, a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5,
    // squared to 0.25. The cap at 1 is for corners, where both axes together can exceed a length
    // of 1.
    const float m = std::pow(std::min(1.0f, (r - deadZone) / (1.0f - deadZone)), curve);
    return {x / r * m, y / r * m};
}
}  // namespace

std::string Controls::PadButtonName(const std::string& name) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? std::string() : std::string(SDL_GameControllerGetStringForButton(b));
}

std::string Controls::PadAxisName(const std::string& name) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    return a == SDL_CONTROLLER_AXIS_INVALID ? std::string() : std::string(SDL_GameControllerGetStringForAxis(a));
}

// A press is queued once however often "down" repeats, and a release leaves the queue alone, so a
// tap that starts and ends within one frame still acts.
void Controls::PadButton(const std::string& name, bool down) {
    Record(std::string("pad ") + (down ? "down " : "up ") + name);
    acted_ = acted_ || down;
    if (!down) {
        padHeld_.erase(name);
        return;
    }
    padLast_ = true;
    if (padHeld_.insert(name).second) padPressed_.push_back(name);
}

void Controls::PadAxis(const std::string& name, float value) {
    const bool trigger = name == "lefttrigger" || name == "righttrigger";
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    padAxes_[name] = value;
    if (std::fabs(value) > 0.3f) padLast_ = true;
    if (std::fabs(value) > 0.5f) acted_ = true;
}

// Fire, zoom and grenade need no reset here: the next Apply with an InputState reads the emptied
// axes and buttons and sends the releases itself.
void Controls::PadReleased() {
    recordedAxes_.clear();
    padHeld_.clear();
    padPressed_.clear();
    padAxes_.clear();
}

void Controls::PadMenus(World& world, int w, int h) {
    // The D-pad or a flick of the left stick moves the focus, A presses what it is on (the first
    // button when nothing is focused yet), B goes back, Start pauses or resumes.
    const GameObject* modal = ModalDialog(world);
    auto move = [&](MenuFocus::Dir d) { focus_.Move(world, d, w, h, modal); };
    for (const std::string& b : padPressed_) {
        if (b == "dpup") move(MenuFocus::Dir::Up);
        if (b == "dpdown") move(MenuFocus::Dir::Down);
        if (b == "dpleft") move(MenuFocus::Dir::Left);
        if (b == "dpright") move(MenuFocus::Dir::Right);
        if (b == "a" && !focus_.Activate(world, modal) && focus_.Move(world, MenuFocus::Dir::Next, w, h, modal))
            focus_.Activate(world, modal);
        if (b == "b" || b == "start") PressAction(world, "pause");
    }
    auto axis = [&](const char* name) {
        auto it = padAxes_.find(name);
        return it == padAxes_.end() ? 0.0f : it->second;
    };
    const float x = axis("leftx"), y = axis("lefty");
    // Up is negative because the stick's y grows downward. Up and down are tested first, so a
    // diagonal such as (0.8, -0.7) counts as up.
    const int flick = y < -0.6f ? 1 : y > 0.6f ? 2 : x < -0.6f ? 3 : x > 0.6f ? 4 : 0;
    // Moves on a change of direction, so a held stick makes one step; it must fall back within 0.6
    // or go another way to step again.
    if (flick != 0 && flick != menuFlick_)
        move(flick == 1   ? MenuFocus::Dir::Up
             : flick == 2 ? MenuFocus::Dir::Down
             : flick == 3 ? MenuFocus::Dir::Left
                          : MenuFocus::Dir::Right);
    menuFlick_ = flick;
}

// Expects moveX and moveY to hold this frame's keyboard values already. The fire, zoom and grenade
// flags are set before the early return so that they drop to false when the mouse look ends.
void Controls::ApplyPad(World& world, const Settings& settings, bool look, float dt) {
    auto axis = [&](const char* name) {
        auto it = padAxes_.find(name);
        return it == padAxes_.end() ? 0.0f : it->second;
    };
    padFire_ = look && axis("righttrigger") > 0.5f;
    padZoom_ = look && axis("lefttrigger") > 0.5f;
    padGrenade_ = look && padHeld_.count("leftshoulder") > 0;
    InputState* in = world.FindObjectOfType<InputState>();
    if (!look || !in) return;
    const Vector2 move = Shaped(axis("leftx"), axis("lefty"), settings.padDeadZone, 1.0f);
    // The stronger of keys and stick wins on each axis instead of their sum, so using both cannot
    // exceed full speed.
    if (std::fabs(move.x) > std::fabs(in->moveX)) in->moveX = move.x;
    if (std::fabs(-move.y) > std::fabs(in->moveY)) in->moveY = -move.y;
    const Vector2 stick = Shaped(axis("rightx"), axis("righty"), settings.padDeadZone, settings.padCurve);
    const float deflection = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    float pullYaw = 0, pullPitch = 0;
    const float scale = AimAssistScale(world, settings, pullYaw, pullPitch, deflection, dt);
    // A stick is a rate, hence dt: at full deflection, a look speed of 120 and dt of 1/60 add 2,
    // or 1 where assistance halves it. The pull is added after scaling and inversion, since it is
    // already an angle towards the target.
    in->lookX += stick.x * settings.padLookSpeed * dt * scale + pullYaw;
    in->lookY += -stick.y * settings.padLookSpeed * dt * scale * (settings.padInvertY ? -1.0f : 1.0f) + pullPitch;
    // The same queue serves PadMenus, but that runs when `look` is off and this when it is on, so
    // one press of A cannot both press a button and jump.
    for (const std::string& b : padPressed_) {
        if (b == "a") in->jumpPress = true;
        if (b == "b") in->crouchPress = true;
        if (b == "x") in->reloadPress = true;
        if (b == "y") PressAction(world, "injection");
        if (b == "rightshoulder") in->selectNextPress = true;
        if (b == "dpright") in->padRight = true;
        if (b == "dpleft") in->padLeft = true;
        if (b == "dpdown") in->padDown = true;
        if (b == "start") PressAction(world, "pause");
    }
}

// Returns the factor for the stick's look speed and writes the pull in degrees. The pull arguments
// are left untouched when there is none, so the caller must zero them first.
float Controls::AimAssistScale(World& world, const Settings& settings, float& pullYaw, float& pullPitch, float stick,
                               float dt) {
    Vector3 target;
    const ViewCamera* cam = ViewCamera::Main(world);
    // The order matters: aimTarget_ is tested before it is called, and it is called last, so the
    // search for a target is skipped when assistance is off or a pad is not in use.
    if (!settings.aimAssist || !padLast_ || !aimTarget_ || !cam || !aimTarget_(world, target)) return 1.0f;
    const Vector3 d = target - cam->transform().position();
    const float distance = d.magnitude();
    const AimAssistRow* row = nullptr;
    for (const AimAssistRow& r : kAimAssist)
        if (distance <= r.maxDistance) {
            row = &r;
            break;
        }
    if (!row) return 1.0f;
    // Yaw is measured from +z towards +x, so a target straight along +x is at 90; pitch is
    // positive upward.
    const float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
    // The yaw gap has to wrap: from 350 to 10 it is 20 degrees, not -340.
    const float dy = Mathf::DeltaAngle(cam->yaw, yaw), dp = pitch - cam->pitch;
    const float off = std::sqrt(dy * dy + dp * dp);
    if (off < row->pullRadius && stick > 0) {
        // For a target 20 m away and 4 degrees off, full stick at 1/60 s gives k = 0.25 / 60,
        // about 0.004, a drift of some 0.017 degrees. The cap at 1 stops a long frame from
        // carrying the view past the target.
        const float k = std::min(1.0f, row->pullRate * stick * dt);
        pullYaw = dy * k, pullPitch = dp * k;
    }
    return off < row->slowRadius ? row->slowFactor : 1.0f;
}

// Releases are handled before the text box is considered, so a key held when typing began is still
// let go.
void Controls::Key(const std::string& name, bool down) {
    if (down) padLast_ = false, acted_ = true;
    // Key repeat sends "down" again for a held key, and that is not recorded. While a box is
    // edited keys do not enter held_, so each repeated Backspace is recorded, as each one erases.
    if (down != (held_.count(name) > 0)) Record(std::string("key ") + (down ? "down " : "up ") + name);
    if (!down) {
        held_.erase(name);
        return;
    }
    if (InputField* field = Editing()) {  // the box has the keyboard: its own keys, and no play
        if (name == "Backspace") {
            field->Erase();
        } else if (name == "Return" || name == "Keypad Enter") {
            // Editing ends before Submit, so whatever the confirmation sets off finds the keyboard
            // already free.
            StopEditing();
            field->Submit();
        } else if (name == "Escape") {
            StopEditing();
        }
        return;
    }
    if (held_.insert(name).second) pressed_.push_back(name);
}

// Sums the events of a frame until Apply uses them. A zero move does not take the controls back
// from the pad.
void Controls::MouseMove(float dx, float dy) {
    if (dx != 0 || dy != 0) padLast_ = false, acted_ = true;
    mouseDx_ += dx;
    mouseDy_ += dy;
}

// Buttons other than 1 and 3 still count as a person acting, but change no held state and are not
// recorded.
void Controls::MouseButton(int button, bool down) {
    if (down) padLast_ = false, acted_ = true;
    if ((button == 1 && mouseLeft_ != down) || (button == 3 && mouseRight_ != down))
        Record(std::string("mouse ") + (down ? "down " : "up ") + (button == 1 ? "left" : "right"));
    if (button == 1) mouseLeft_ = down;
    if (button == 3) mouseRight_ = down;
}

void Controls::Wheel(float steps) {
    wheel_ += steps;
    acted_ = acted_ || steps != 0;
}

namespace {

// The text box a click at `point` lands in: the topmost clickable widget there, if it is one.
InputField* FieldAt(World& world, Vector2 point, int w, int h) {
    std::vector<Widget*> shown = ScreenWidgets(world);
    // Walks from the end of the list, where the topmost widget is. The first one hit decides, so a
    // button lying over a text box yields null rather than the box beneath.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Widget* wd = *it;
        if (IsCaption(*wd) || !WidgetClickable(*wd) || WidgetAlpha(*wd) <= 0.01f) continue;
        if (!ScreenRect(*wd, w, h).Contains(point)) continue;
        return dynamic_cast<InputField*>(wd);
    }
    return nullptr;
}

}  // namespace

// Splits the text into UTF-8 characters and inserts those that are whole and drawable in one go.
// True means a box had the keyboard, even if nothing was kept.
bool Controls::TypeText(const std::string& typed) {
    InputField* field = Editing();
    if (!field || !field->isActiveAndEnabled()) return false;
    Record("type " + typed);
    // Only what the font can draw goes in; the box itself leaves out control characters.
    std::string kept;
    for (size_t i = 0; i < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[i]);
        // The lead byte's high bits give the length: 110 means two bytes, 1110 three, 11110 four.
        // Anything else counts as one, and the test below drops it unless it is ASCII.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The mask leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. For C3 A9, C3 gives 3, and 3 << 6 with 0x29 makes 0xE9.
        uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        bool whole = i + n <= typed.size();
        for (size_t k = 1; whole && k < n; ++k) {
            whole = (static_cast<unsigned char>(typed[i + k]) & 0xC0) == 0x80;
            cp = (cp << 6) | (static_cast<unsigned char>(typed[i + k]) & 0x3F);
        }
        if (whole && (n > 1 || c < 0x80) && CanDrawCharacter(cp)) kept.append(typed, i, n);
        // A broken sequence is skipped by a single byte, so a valid character right after it is
        // still read.
        i += whole ? n : 1;
    }
    field->Insert(kept);
    return true;
}

void Controls::StopEditing() { editing_ = nullptr; }

// The test is made at the widget's centre: it passes when a button or text box there takes the
// click, even if the named widget itself is not clickable.
bool Controls::ClickWidget(World& world, GameObject& widget, int w, int h, std::string& error) {
    const std::string& name = widget.name;
    Widget* wd = widget.GetComponent<Widget>();
    if (!wd || WidgetAlpha(*wd) <= 0.01f) {
        error = "no widget named '" + name + "' is on screen";
        return false;
    }
    const Rect r = ScreenRect(*wd, w, h);
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (!ButtonAt(world, centre, w, h, ModalDialog(world)) && !FieldAt(world, centre, w, h)) {
        error = "nothing takes a click at '" + name + "'";
        return false;
    }
    clicks_.push_back(centre);  // pressed with the frame's input, as a real click is
    return true;
}

// Has to run at the start of Apply, before the clicks change what is on screen and before the sums
// are zeroed. Nine significant digits bring a float back exactly when the script is read.
void Controls::RecordFrame(World& world, int w, int h) {
    char line[96];
    if (mouseDx_ != 0 || mouseDy_ != 0) {
        std::snprintf(line, sizeof line, "mouse move %.9g %.9g", static_cast<double>(mouseDx_), static_cast<double>(mouseDy_));
        Record(line);
    }
    if (wheel_ != 0) {
        std::snprintf(line, sizeof line, "wheel %.9g", static_cast<double>(wheel_));
        Record(line);
    }
    for (const auto& [axis, value] : padAxes_) {
        auto it = recordedAxes_.find(axis);
        // An axis not yet recorded is written once it leaves zero, and after that on each change,
        // including its return to zero.
        if (it != recordedAxes_.end() ? it->second == value : value == 0) continue;
        recordedAxes_[axis] = value;
        std::snprintf(line, sizeof line, "pad axis %s %.9g", axis.c_str(), static_cast<double>(value));
        Record(line);
    }
    // A click is kept by the path of what it hit (a text box's as a click, a button's as its press):
    // the widget's pixels differ with the window.
    auto pathOf = [](GameObject& hit) {
        std::string path;
        for (GameObject* o = &hit; o; o = o->parent()) path = o->name + (path.empty() ? "" : "/" + path);
        return path;
    };
    for (const Vector2& at : clicks_) {
        if (InputField* field = FieldAt(world, at, w, h))
            Record("click " + pathOf(field->gameObject()));
        else if (Button* b = ButtonAt(world, at, w, h))
            Record("press " + pathOf(b->gameObject()));
    }
}

bool Controls::Held(const Settings& settings, const std::string& action) const {
    return held_.count(settings.KeyFor(action)) > 0;
}

// Follows the order of the presses; a key bound to two actions yields both. Empty after Apply,
// which clears the presses.
std::vector<std::string> Controls::PressedActions(const Settings& settings) const {
    std::vector<std::string> actions;
    for (const std::string& key : pressed_)
        for (auto& [action, k] : settings.keys)
            if (k == key) actions.push_back(action);
    return actions;
}

bool Controls::PressAction(World& world, const std::string& action) {
    // Names are tried in their listed order, so the list sets the priority. A button whose Press
    // returns false is passed over, and the result is false when none took it.
    auto pressFirst = [&](const std::string& a) {
        auto it = actionButtons_.find(a);
        if (it == actionButtons_.end()) return false;
        // The way back is the dialog's own while one is up.
        const GameObject* within = a == "close" ? ModalDialog(world) : nullptr;
        for (const std::string& name : it->second)
            for (Button* b : PressableButtons(world, within))
                if (b->gameObject().name == name && b->Press()) return true;
        return false;
    };
    if (action == "pause")
        return pressFirst("resume") || pressFirst("pause") || (!world.FindObjectOfType<InputState>() && pressFirst("close"));
    return pressFirst(action);
}

bool Controls::PointerWanted(World& world) const {
    if (!world.FindObjectOfType<InputState>() || world.time().timeScale <= 0) return true;
    // A dialog (briefing, offer, pause, result) frees the pointer; a tip or the HUD's own
    // buttons do not: play goes on under those, so they keep the mouse look (Tab frees it).
    for (const DialogSpec& d : dialogs_)
        if (GameObject* o = world.Find(d.name)) {
            // A dialog that has faded out may still be in the world, so its alpha decides; one
            // without a Widget counts as shown merely by being found.
            auto* wd = o->GetComponent<Widget>();
            if (!wd || WidgetAlpha(*wd) > 0.01f) return true;
        }
    return false;
}

void Controls::Navigate(World& world, int w, int h) {
    // Looked up once, so every key of the frame works within the dialog that was up at the start,
    // even if an earlier one closes it.
    const GameObject* modal = ModalDialog(world);
    const bool shift = held_.count("Left Shift") || held_.count("Right Shift");
    for (const std::string& key : pressed_) {
        if (key == "Up") focus_.Move(world, MenuFocus::Dir::Up, w, h, modal);
        if (key == "Down") focus_.Move(world, MenuFocus::Dir::Down, w, h, modal);
        if (key == "Left") focus_.Move(world, MenuFocus::Dir::Left, w, h, modal);
        if (key == "Right") focus_.Move(world, MenuFocus::Dir::Right, w, h, modal);
        if (key == "Tab") focus_.Move(world, shift ? MenuFocus::Dir::Previous : MenuFocus::Dir::Next, w, h, modal);
        if (key == "Return" || key == "Keypad Enter" || key == "Space") focus_.Activate(world, modal);
    }
}

// Call once a frame, after the events are in. Clicks go before the InputState is looked up because
// a pressed button may change the scene.
void Controls::Apply(World& world, const Settings& settings, bool look, int w, int h, float dt) {
    if (recorder_) RecordFrame(world, w, h);
    if (editing_ && !editing_->isActiveAndEnabled()) StopEditing();  // its panel closed
    for (const Vector2& at : clicks_) {
        // A text box takes the click ahead of a button. A click anywhere else ends the typing, and
        // the modal dialog is looked up afresh for each click since the one before may have opened
        // or closed it.
        if (InputField* field = FieldAt(world, at, w, h)) {
            editing_ = field;
            continue;
        }
        StopEditing();
        if (Button* b = ButtonAt(world, at, w, h, ModalDialog(world))) b->Press();
    }
    if (!clicks_.empty()) focus_.HideRing();
    clicks_.clear();
    if (!look) {
        Navigate(world, w, h);
        PadMenus(world, w, h);
    }

    if (InputState* in = world.FindObjectOfType<InputState>()) {
        auto axis = [&](const char* plus, const char* minus) {
            // Opposite keys held together cancel to 0, and without `look` both axes are 0, so the
            // player stops when a dialog opens.
            return look ? static_cast<float>(Held(settings, plus)) - static_cast<float>(Held(settings, minus)) : 0.0f;
        };
        in->moveX = axis("right", "left");
        in->moveY = axis("forward", "back");
        if (look) {
            // Mouse motion is already a distance, so unlike the stick it is not multiplied by dt.
            in->lookX += mouseDx_ * settings.sensitivity;
            in->lookY += -mouseDy_ * settings.sensitivity * (settings.invertY ? -1.0f : 1.0f);
            in->mouseWheel += wheel_;
            for (const std::string& key : pressed_) {
                if (key == settings.KeyFor("reload")) in->reloadPress = true;
                if (key == settings.KeyFor("crouch")) in->crouchPress = true;
                if (key == settings.KeyFor("jump")) in->jumpPress = true;
                if (key == settings.KeyFor("drop")) in->dropPress = true;
                // A number key picks its weapon unless the player bound it to something else.
                if (key.size() == 1 && key[0] >= '1' && key[0] <= '9' && settings.ActionOf(key).empty())
                    in->PressNumber(key[0] - '0');
            }
        }
        in->sprintHold = look && (Held(settings, "sprint") || padHeld_.count("leftstick"));
        ApplyPad(world, settings, look, dt);
        // With `look` off this is false, so a shot held while a menu opens is released.
        const bool fire = look && (mouseLeft_ || padFire_);
        // SetFire hears changes alone; lastFire_ carries the state from frame to frame, and the
        // grenade button below works the same way.
        if (fire != lastFire_) in->SetFire(fire);
        lastFire_ = fire;
        const bool zoom = look && (mouseRight_ || padZoom_);
        // The press is raised on the frame zoom begins, while zoomHold follows the button
        // throughout.
        if (zoom && !lastZoom_) in->zoomPress = true;
        in->zoomHold = zoom;
        lastZoom_ = zoom;
        const bool grenade = look && (Held(settings, "grenade") || padGrenade_);
        if (grenade != lastGrenade_) in->SetGrenadeButton(grenade);
        lastGrenade_ = grenade;
    }
    // Cleared even when the scene has no InputState, so presses and motion from a menu do not
    // spill into play later.
    pressed_.clear();
    padPressed_.clear();
    mouseDx_ = mouseDy_ = wheel_ = 0;
}

}  // namespace ft::window
