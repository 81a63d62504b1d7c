// Widgets: text, image, button, canvas group, canvas, touch raycaster, scroll view, text input.
// Headless they hold their state; each has a screen rectangle so a window can draw it later.
// Widgets are components: show and hide them through their GameObject.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ft {

// Screen placement shared by every widget (pixels, origin bottom-left of a 1920x1080 canvas).
// At another window size the canvas scales with the smaller of the two ratios, and each widget
// keeps its distance to its anchor (a point of the screen, 0..1 each way: 0,0 bottom-left).
class Widget : public Component {
public:
    Rect rect{0, 0, 100, 40};
    Vector2 anchor{0.5f, 0.5f};
    Color color = Color::white();
    bool raycastTarget = true;  // takes touches
};

class Text : public Widget {
    FT_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 32;
};

// A picture by name (headless there are no pixels, only the name).
struct Sprite {
    std::string name;
    bool operator==(const Sprite&) const = default;
    bool empty() const { return name.empty(); }
};

class Image : public Widget {
    FT_COMPONENT(Image)
public:
    Sprite sprite;
    Sprite overrideSprite;  // shown instead of sprite when set
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }  // 0/0 shows empty
    const Sprite& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

private:
    float fillAmount_ = 1.0f;
};

// Click listeners run in the order added. Press() is what a touch, the autopilot or a window
// does: it clicks only an interactable button on an active object.
class Button : public Widget {
    FT_COMPONENT(Button)
public:
    bool interactable = true;
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    bool Press();  // false when it could not be pressed
    int pressCount() const { return presses_; }

private:
    std::vector<std::function<void()>> listeners_;
    int presses_ = 0;
};

class CanvasGroup : public Component {
    FT_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Canvas : public Component {
    FT_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
};

// Lets a canvas take touches; switched off to block input during cut scenes.
class GraphicRaycaster : public Component {
    FT_COMPONENT(GraphicRaycaster)
};

class ScrollRect : public Widget {
    FT_COMPONENT(ScrollRect)
public:
    Vector2 normalizedPosition{0, 1};
    bool horizontal = true;
    bool vertical = true;
};

class InputField : public Widget {
    FT_COMPONENT(InputField)
public:
    std::string text;
    int characterLimit = 0;  // 0: no limit
    std::function<void(const std::string&)> onEndEdit;
    bool edited = false;  // the player has typed into it
    // Typing as a player would: honours the character limit, then reports the end of the edit.
    void Type(const std::string& value);
    // Key by key, as a keyboard types: Insert adds what fits under the limit, leaving out control
    // characters and broken UTF-8 (false when nothing was added); Erase takes the last character
    // back; Submit ends the edit.
    bool Insert(const std::string& typed);
    void Erase();
    void Submit();
};

// Widget helpers that skip absent references.
inline void SetText(const Ref<Text>& t, const std::string& value) {
    if (t) t->text = value;
}
inline void SetText(const Ref<Text>& t, int value) {
    if (t) t->text = std::to_string(value);
}
inline void SetFill(const Ref<Image>& i, float value) {
    if (i) i->SetFillAmount(value);
}

}  // namespace ft
