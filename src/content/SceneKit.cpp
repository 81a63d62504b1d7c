/*
 * Wraps the making of common scene objects: each builder creates an object under a parent, adds
 * the component it is for, sets a few values and returns a reference for further setup. Layout is
 * a separate, later step, because Place changes only widgets that are already attached. Buttons
 * and Place share one convention, a direct child named "Caption" that holds the button's text.
 */
#include "content/SceneKit.h"

#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace ft::content {

GameObject& SolidBox(World& w, const std::string& name, Vector3 center, Vector3 size, GameObject* parent, int layer) {
    GameObject& o = w.CreateObject(name, parent);
    o.layer = layer;
    // The position is local, so under a parent that is moved or turned `center` is not a world
    // position.
    o.transform().SetLocalPosition(center);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return o;
}

GameObject& Marker(World& w, const std::string& name, Vector3 position, GameObject* parent) {
    GameObject& o = w.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    return o;
}

GameObject& Panel(World& w, const std::string& name, GameObject* parent, bool shown) {
    GameObject& o = w.CreateObject(name, parent);
    o.AddComponent<CanvasGroup>();
    o.SetActive(shown);
    return o;
}

Text& Label(World& w, const std::string& name, GameObject* parent, const std::string& text) {
    auto& t = w.CreateObject(name, parent).AddComponent<Text>();
    t.text = text;
    return t;
}

Image& Picture(World& w, const std::string& name, GameObject* parent, const std::string& sprite) {
    auto& i = w.CreateObject(name, parent).AddComponent<Image>();
    i.sprite = Sprite{sprite};
    return i;
}

Button& PushButton(World& w, const std::string& name, GameObject* parent, const std::string& caption,
                   std::function<void()> onClick) {
    GameObject& o = w.CreateObject(name, parent);
    auto& b = o.AddComponent<Button>();
    // An empty handler is not registered, since calling an empty std::function throws.
    if (onClick) b.AddListener(std::move(onClick));
    Label(w, "Caption", &o, caption);
    return b;
}

AudioSource& Speaker(GameObject& o, AudioClipRef clip, float volume) {
    auto& s = o.AddComponent<AudioSource>();
    s.clip = std::move(clip);
    s.volume = volume;
    return s;
}

void Place(GameObject& o, Rect rect, Vector2 anchor, int fontSize) {
    auto apply = [&](GameObject& g) {
        for (auto& c : g.components())
            if (auto* widget = dynamic_cast<Widget*>(c.get())) {
                widget->rect = rect;
                widget->anchor = anchor;
                if (auto* t = dynamic_cast<Text*>(widget); t && fontSize > 0) t->fontSize = fontSize;
            }
    };
    apply(o);
    // The caption gets the very same rectangle, because rectangles are canvas coordinates and not
    // offsets from the parent. The parent check keeps a panel's placement from moving the caption
    // of a button nested inside it.
    if (GameObject* caption = o.FindChild("Caption"); caption && caption->parent() == &o) apply(*caption);
}

void Place(GameObject& o, Rect rect, Vector2 anchor, int fontSize, Color color) {
    Place(o, rect, anchor, fontSize);
    for (auto& c : o.components())
        if (auto* widget = dynamic_cast<Widget*>(c.get())) widget->color = color;
}

void Backdrop(GameObject& panel) {
    // Any widget counts, not just an Image: a panel that already carries a Text gets no picture,
    // and a repeated call adds nothing.
    if (!panel.GetComponent<Widget>()) panel.AddComponent<Image>();
}

Text& Caption(World& w, const std::string& name, GameObject* parent, const std::string& text) {
    Text& t = Label(w, name, parent, text);
    t.raycastTarget = false;
    return t;
}

}  // namespace ft::content
