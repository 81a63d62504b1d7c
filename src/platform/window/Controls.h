// Controls: the keyboard and mouse as the player's controls. Keys held and pressed, the mouse's
// moves, buttons and wheel, and clicks at widgets are gathered during a frame and turned, once
// a frame, into the player's InputState and presses of the keyed buttons on screen. The window
// feeds it from its events; the headless runner from a script, so a script recorded in the
// window replays the same game without one.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ui.h"
#include "platform/window/Focus.h"
#include "platform/window/ScreenContent.h"

namespace ft {
class GameObject;
class World;
namespace window {

struct Settings;

class Controls {
public:
    // Buttons the keys press, by action: the first one shown is pressed (see WindowOptions).
    using ActionButtons = std::map<std::string, std::vector<std::string>>;
    explicit Controls(ActionButtons actionButtons = {}, std::vector<DialogSpec> dialogs = {})
        : actionButtons_(std::move(actionButtons)), dialogs_(std::move(dialogs)) {
        for (const DialogSpec& d : dialogs_)
            if (d.modal) modalNames_.push_back(d.name);
    }

    // The key's name as the keyboard layer spells it ("W", "Left Shift"); empty: no such key.
    static std::string KeyName(const std::string& name);

    void Key(const std::string& name, bool down);  // by KeyName
    void MouseMove(float dx, float dy);
    void MouseButton(int button, bool down);  // 1 left, 3 right
    void Wheel(float steps);
    void ClickAt(Vector2 point) {  // window pixels, origin bottom-left
        clicks_.push_back(point);
        acted_ = true;
    }

    // A gamepad, by SDL's names for its buttons and axes ("a", "leftshoulder", "dpup"; "leftx",
    // "righttrigger"): sticks -1..1 (right and down positive), triggers 0..1. Empty: no such name.
    static std::string PadButtonName(const std::string& name);
    static std::string PadAxisName(const std::string& name);
    void PadButton(const std::string& name, bool down);
    void PadAxis(const std::string& name, float value);
    void PadReleased();  // the playing pad went away: nothing of it stays held
    // The player's last input came from a pad (the HUD shows pad glyphs, aim assistance is on).
    bool padUsedLast() const { return padLast_; }
    // Where a pad's aim assistance may pull: a point on the nearest enemy near the crosshair, in
    // the world, as the game tells it (the window knows no enemies). False: none.
    using AimTarget = std::function<bool(World&, Vector3& point)>;
    void SetAimTarget(AimTarget target) { aimTarget_ = std::move(target); }
    // Queues a click at the centre of the shown widget on a w x h screen; false with `error`
    // when it is not on screen or nothing there takes the click.
    bool ClickWidget(World& world, GameObject& widget, int w, int h, std::string& error);
    void ReleaseMouseButtons() { mouseLeft_ = mouseRight_ = false; }

    // The actions whose keys went down this frame (see Settings::keys), in order.
    std::vector<std::string> PressedActions(const Settings& settings) const;
    // Presses the first shown button of an action; the pause key resumes a paused game first,
    // and on a screen with no game running it goes back or closes the dialog up (the "close" action).
    bool PressAction(World& world, const std::string& action);
    // Menus (no player in the scene), dialogs and a frozen game want the pointer, not the mouse look.
    bool PointerWanted(World& world) const;
    // The modal dialog on top, or null: only its buttons take clicks and the focus.
    GameObject* ModalDialog(World& world) const { return TopDialog(world, modalNames_); }
    const std::vector<std::string>& modalDialogs() const { return modalNames_; }
    // The keys' and the pad's focus on the menus (the window draws its ring).
    MenuFocus& focus() { return focus_; }
    // Ends the frame: the queued clicks press what they hit, and the player's InputState gets
    // the held keys and the mouse (`look`: the mouse steers the view rather than a pointer).
    // Each change of the input, as the line of a script that does it ("key down W", "mouse move 3 -1",
    // "pad axis leftx 0.5", "press Root/Dialog/Ok" for a click), so a replay can be written.
    using Recorder = std::function<void(const std::string& line)>;
    void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }
    void Record(const std::string& line) {
        if (recorder_) recorder_(line);
    }
    // A person touched the controls since the last call (a key, the mouse, a pad): watching stops.
    bool TakeActed() { return std::exchange(acted_, false); }
    // `dt`: the frame's step, for the pad's look speed.
    void Apply(World& world, const Settings& settings, bool look, int w, int h, float dt = 1.0f / 60.0f);

    bool Held(const Settings& settings, const std::string& action) const;

    // Typing: a click on a shown text box takes the keyboard into it, until Enter (which
    // confirms), Escape or a click elsewhere. Meanwhile the keys type instead of playing.
    InputField* Editing() const { return editing_.get(); }
    bool TypeText(const std::string& typed);  // false when no box takes typing

private:
    void StopEditing();

    ActionButtons actionButtons_;
    Ref<InputField> editing_;
    std::vector<DialogSpec> dialogs_;
    std::vector<std::string> modalNames_;
    MenuFocus focus_;
    void Navigate(World& world, int w, int h);  // the menu keys of the frame
    std::set<std::string> held_;  // keys down, by name
    std::vector<std::string> pressed_;  // keys that went down since the last frame
    std::vector<Vector2> clicks_;
    bool mouseLeft_ = false, mouseRight_ = false;
    bool lastFire_ = false, lastZoom_ = false, lastGrenade_ = false;
    float mouseDx_ = 0, mouseDy_ = 0, wheel_ = 0;
    // The pad: buttons held and newly down, axes as last moved.
    void ApplyPad(World& world, const Settings& settings, bool look, float dt);
    void PadMenus(World& world, int w, int h);
    void RecordFrame(World& world, int w, int h);
    float AimAssistScale(World& world, const Settings& settings, float& pullYaw, float& pullPitch, float stick, float dt);
    std::set<std::string> padHeld_;
    std::vector<std::string> padPressed_;
    std::map<std::string, float> padAxes_;
    bool padLast_ = false;
    bool padFire_ = false, padZoom_ = false, padGrenade_ = false;
    int menuFlick_ = 0;  // the left stick's last flick direction in menus (0: centred)
    AimTarget aimTarget_;
    Recorder recorder_;
    bool acted_ = false;
    std::map<std::string, float> recordedAxes_;
};

}  // namespace window
}  // namespace ft
