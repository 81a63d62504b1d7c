// The keyboard's and the pad's way through a screen: one focused button at a time, moved by
// direction or in reading order, pressed by Enter (or the pad's A). While a dialog is up the
// focus stays inside it. The window draws a ring around the focused button once a key or pad
// has moved it; the mouse hides the ring again.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace ft {
class World;
class Button;
class GameObject;
namespace window {

class MenuFocus {
public:
    enum class Dir { Up, Down, Left, Right, Next, Previous };
    // Moves to the nearest shown, pressable button that way (Next and Previous: reading order,
    // wrapping round); with nothing focused yet, to the first button the screen built. `within`:
    // the dialog up, or null. w x h: the screen in pixels. False when no button is there to take it.
    bool Move(World& world, Dir dir, int w, int h, const GameObject* within);
    // Presses the focused button; false when none is focused or it cannot be pressed.
    bool Activate(World& world, const GameObject* within);
    // The focused button while it is still shown and pressable (inside `within` when set), else null.
    Button* Focused(World& world, const GameObject* within) const;
    bool ringShown() const { return ringShown_; }
    void HideRing() { ringShown_ = false; }

private:
    Ref<Button> focused_;
    bool ringShown_ = false;
};

// The shown, pressable buttons of a screen (inside `within` when set), in drawing order.
std::vector<Button*> PressableButtons(World& world, const GameObject* within);
// The topmost shown dialog among `dialogs` (by name), or null.
GameObject* TopDialog(World& world, const std::vector<std::string>& dialogs);
// The dialogs among `dialogs` a player sees, in drawing order: shown, and not inside another
// shown one (a dialog over its own parent dialog counts with it).
std::vector<GameObject*> SeenDialogs(World& world, const std::vector<std::string>& dialogs);
// `o` is `root` or lies under it.
bool Inside(const GameObject& o, const GameObject& root);

}  // namespace window
}  // namespace ft
