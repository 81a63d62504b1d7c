#include "platform/window/Controls.h"

#include <SDL.h>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/framework/InputState.h"
#include "platform/window/Parts.h"
#include "platform/window/Settings.h"

namespace ft::window {

std::string Controls::KeyName(const std::string& name) {
    // A table lookup: it needs no video or event system, so it serves headless runs too.
    const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    return sc == SDL_SCANCODE_UNKNOWN ? std::string() : std::string(SDL_GetScancodeName(sc));
}

void Controls::Key(const std::string& name, bool down) {
    if (!down) {
        held_.erase(name);
        return;
    }
    if (InputField* field = Editing()) {  // the box has the keyboard: its own keys, and no play
        if (name == "Backspace") {
            field->Erase();
        } else if (name == "Return" || name == "Keypad Enter") {
            StopEditing();
            field->Submit();
        } else if (name == "Escape") {
            StopEditing();
        }
        return;
    }
    if (held_.insert(name).second) pressed_.push_back(name);
}

void Controls::MouseMove(float dx, float dy) {
    mouseDx_ += dx;
    mouseDy_ += dy;
}

void Controls::MouseButton(int button, bool down) {
    if (button == 1) mouseLeft_ = down;
    if (button == 3) mouseRight_ = down;
}

void Controls::Wheel(float steps) { wheel_ += steps; }

namespace {

// The text box a click at `point` lands in: the topmost clickable widget there, if it is one.
InputField* FieldAt(World& world, Vector2 point, int w, int h) {
    std::vector<Widget*> shown = ScreenWidgets(world);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Widget* wd = *it;
        if (IsCaption(*wd) || !WidgetClickable(*wd) || WidgetAlpha(*wd) <= 0.01f) continue;
        if (!ScreenRect(*wd, w, h).Contains(point)) continue;
        return dynamic_cast<InputField*>(wd);
    }
    return nullptr;
}

}  // namespace

bool Controls::TypeText(const std::string& typed) {
    InputField* field = Editing();
    if (!field || !field->isActiveAndEnabled()) return false;
    // Only what the font can draw goes in; the box itself leaves out control characters.
    std::string kept;
    for (size_t i = 0; i < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        bool whole = i + n <= typed.size();
        for (size_t k = 1; whole && k < n; ++k) {
            whole = (static_cast<unsigned char>(typed[i + k]) & 0xC0) == 0x80;
            cp = (cp << 6) | (static_cast<unsigned char>(typed[i + k]) & 0x3F);
        }
        if (whole && (n > 1 || c < 0x80) && CanDrawCharacter(cp)) kept.append(typed, i, n);
        i += whole ? n : 1;
    }
    field->Insert(kept);
    return true;
}

void Controls::StopEditing() { editing_ = nullptr; }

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

bool Controls::Held(const Settings& settings, const std::string& action) const {
    return held_.count(settings.KeyFor(action)) > 0;
}

std::vector<std::string> Controls::PressedActions(const Settings& settings) const {
    std::vector<std::string> actions;
    for (const std::string& key : pressed_)
        for (auto& [action, k] : settings.keys)
            if (k == key) actions.push_back(action);
    return actions;
}

bool Controls::PressAction(World& world, const std::string& action) {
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
            auto* wd = o->GetComponent<Widget>();
            if (!wd || WidgetAlpha(*wd) > 0.01f) return true;
        }
    return false;
}

void Controls::Navigate(World& world, int w, int h) {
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

void Controls::Apply(World& world, const Settings& settings, bool look, int w, int h) {
    if (editing_ && !editing_->isActiveAndEnabled()) StopEditing();  // its panel closed
    for (const Vector2& at : clicks_) {
        if (InputField* field = FieldAt(world, at, w, h)) {
            editing_ = field;
            continue;
        }
        StopEditing();
        if (Button* b = ButtonAt(world, at, w, h, ModalDialog(world))) b->Press();
    }
    if (!clicks_.empty()) focus_.HideRing();
    clicks_.clear();
    if (!look) Navigate(world, w, h);

    if (InputState* in = world.FindObjectOfType<InputState>()) {
        auto axis = [&](const char* plus, const char* minus) {
            return look ? static_cast<float>(Held(settings, plus)) - static_cast<float>(Held(settings, minus)) : 0.0f;
        };
        in->moveX = axis("right", "left");
        in->moveY = axis("forward", "back");
        if (look) {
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
        in->sprintHold = look && Held(settings, "sprint");
        const bool fire = look && mouseLeft_;
        if (fire != lastFire_) in->SetFire(fire);
        lastFire_ = fire;
        const bool zoom = look && mouseRight_;
        if (zoom && !lastZoom_) in->zoomPress = true;
        in->zoomHold = zoom;
        lastZoom_ = zoom;
        const bool grenade = look && Held(settings, "grenade");
        if (grenade != lastGrenade_) in->SetGrenadeButton(grenade);
        lastGrenade_ = grenade;
    }
    pressed_.clear();
    mouseDx_ = mouseDy_ = wheel_ = 0;
}

}  // namespace ft::window
