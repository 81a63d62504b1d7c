// Small builders shared by the scene files: solid boxes, panels, texts, buttons, sounds.
// They only create objects and set values; no behaviour lives here.
#pragma once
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

}  // namespace content
}  // namespace ft
