// Small builders shared by the scene files: solid boxes, panels, texts, buttons, sounds.
// They only create objects and set values; no behaviour lives here.
#pragma once
#include <concepts>
#include <functional>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ui.h"

namespace ft {
class BoxCollider;
namespace content {

// A static solid box (ground, wall, cover) on `layer`, its centre at `center`.
GameObject& SolidBox(World& w, const std::string& name, Vector3 center, Vector3 size, GameObject* parent = nullptr,
                     int layer = 0);
// An empty object at a position.
GameObject& Marker(World& w, const std::string& name, Vector3 position, GameObject* parent = nullptr);
// A UI panel (an object with a canvas group); hidden unless `shown`.
GameObject& Panel(World& w, const std::string& name, GameObject* parent, bool shown = true);
Text& Label(World& w, const std::string& name, GameObject* parent, const std::string& text);
Image& Picture(World& w, const std::string& name, GameObject* parent, const std::string& sprite);
// A button with one listener and a caption child.
Button& PushButton(World& w, const std::string& name, GameObject* parent, const std::string& caption,
                   std::function<void()> onClick);
AudioSource& Speaker(GameObject& o, AudioClipRef clip = {}, float volume = 1.0f);

// Anchors on the 1920x1080 canvas (origin bottom-left).
inline constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottomLeft{0, 0},
    kBottomRight{1, 0}, kBottom{0.5f, 0};
// The screens' one palette: the accent for figures that count, the dialogs' dark slate.
inline constexpr Color kGold{1.0f, 0.84f, 0.3f, 1}, kBackdrop{0.08f, 0.1f, 0.13f, 0.85f};

// Where a widget sits on the 1920x1080 canvas: its rectangle and anchor, given to every widget
// on `o` and to its caption; `fontSize` 0 keeps the text's size.
void Place(GameObject& o, Rect rect, Vector2 anchor = kCentre, int fontSize = 0);
// The same, every widget on `o` (not its caption) also taking `color`.
void Place(GameObject& o, Rect rect, Vector2 anchor, int fontSize, Color color);
template <class W>
requires std::derived_from<W, Component> W& Place(W& widget, Rect rect, Vector2 anchor = kCentre, int fontSize = 0) {
    Place(widget.gameObject(), rect, anchor, fontSize);
    return widget;
}
template <class W>
requires std::derived_from<W, Component> W& Place(W& widget, Rect rect, Vector2 anchor, int fontSize, Color color) {
    Place(widget.gameObject(), rect, anchor, fontSize, color);
    return widget;
}
// A dialog's own picture, drawn before its children so behind them; it takes the clicks meant
// for what lies under the dialog, as a real panel does. Kept when the panel already has one.
void Backdrop(GameObject& panel);
// A text that only informs (a title, a caption): clicks go through it.
Text& Caption(World& w, const std::string& name, GameObject* parent, const std::string& text);

}  // namespace content
}  // namespace ft
