// Screen mapping of widgets and the small matrix helpers both views share.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/window/Focus.h"
#include "platform/window/Parts.h"

namespace ft::window {

namespace {
constexpr float kCanvasW = 1920.0f, kCanvasH = 1080.0f;  // the widgets' reference canvas

// The nearest Canvas decides, searching from the object itself up through its parents, so a nested
// canvas overrides the one around it. With no canvas the order is 0.
int SortingOrderOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) return c->sortingOrder;
    return 0;
}
}  // namespace

// Storage is column-major: row r of column c sits at m[c * 4 + r]. The product applies `o` to a
// vector first and this matrix second.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    Mat4 r;
    // Dividing by 360 rather than 180 halves the angle while turning it into radians, so a 90
    // degree view gives f = 1 / tan(45°) = 1.
    float f = 1.0f / std::tan(fovYDeg * 3.14159265f / 360.0f);
    std::fill(std::begin(r.m), std::end(r.m), 0.0f);
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (zFar + zNear) / (zNear - zFar);
    // Clip w becomes -z, the distance in front of a camera looking down -z. With the two depth
    // terms, zNear maps to -1 and zFar to 1 after the divide.
    r.m[11] = -1;
    r.m[14] = 2 * zFar * zNear / (zNear - zFar);
    return r;
}

// The axes go in as columns just as given, so axes longer than one also scale.
Mat4 Mat4::FromAxes(Vector3 pos, Vector3 x, Vector3 y, Vector3 z) {
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = pos.x, r.m[13] = pos.y, r.m[14] = pos.z, r.m[15] = 1;
    return r;
}

bool IsCaption(const Widget& widget) {
    const GameObject* parent = widget.gameObject().parent();
    const Rect& r = widget.rect;
    const bool unplaced = r.x == 0 && r.y == 0 && r.width == 100 && r.height == 40;  // the widgets' default rectangle
    return unplaced && parent && dynamic_cast<const Text*>(&widget) && parent->GetComponent<Button>();
}

// Breaks greedily at spaces. A single word wider than `width` gets a piece of its own and is not
// split, and an empty line still yields one empty piece.
std::vector<std::string> WrapWords(const std::string& line, float width,
                                   const std::function<float(const std::string&)>& widthOf) {
    std::vector<std::string> out;
    std::string piece;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(i, end - i);
        std::string longer = piece.empty() ? word : piece + " " + word;
        if (!piece.empty() && widthOf(longer) > width) {
            out.push_back(std::move(piece));
            piece = std::move(word);
        } else {
            piece = std::move(longer);
        }
        i = end + 1;
    }
    out.push_back(std::move(piece));
    return out;
}

// The widget scales uniformly by the tighter window side, and its offset from the anchor point
// scales with it. In a 1920x1200 window s is 1, so a widget at y 1000 with anchor y 1 lands at
// 1200 + (1000 - 1080) = 1120, still 80 above the bottom.
Rect ScreenRect(const Widget& widget, int w, int h) {
    const float s = std::min(static_cast<float>(w) / kCanvasW, static_cast<float>(h) / kCanvasH);
    const Vector2 a = widget.anchor;
    const Rect& r = widget.rect;
    return Rect{a.x * static_cast<float>(w) + (r.x - a.x * kCanvasW) * s,
                a.y * static_cast<float>(h) + (r.y - a.y * kCanvasH) * s, r.width * s, r.height * s};
}

// Group alphas multiply all the way up: a colour alpha of 0.8 under two groups of 0.5 gives 0.2.
float WidgetAlpha(const Widget& widget) {
    if (!widget.isActiveAndEnabled()) return 0;
    float alpha = widget.color.a;
    for (const GameObject* p = &widget.gameObject(); p; p = p->parent())
        if (auto* g = p->GetComponent<CanvasGroup>()) alpha *= g->alpha;
    return std::clamp(alpha, 0.0f, 1.0f);
}

bool WidgetClickable(const Widget& widget) {
    if (!widget.isActiveAndEnabled() || !widget.raycastTarget) return false;
    for (const GameObject* p = &widget.gameObject(); p; p = p->parent()) {
        if (auto* g = p->GetComponent<CanvasGroup>(); g && (!g->interactable || !g->blocksRaycasts)) return false;
        // A canvas whose raycaster is switched off takes no touches (cut scenes do this).
        if (auto* r = p->GetComponent<GraphicRaycaster>(); r && !r->enabled()) return false;
    }
    return true;
}

std::vector<Widget*> ScreenWidgets(World& world) {
    std::vector<Widget*> all = world.FindObjectsOfType<Widget>();
    // Sorted back to front. The sort must be stable so that widgets with equal sorting order keep
    // the order in which the world listed them.
    std::stable_sort(all.begin(), all.end(),
                     [](Widget* a, Widget* b) { return SortingOrderOf(a->gameObject()) < SortingOrderOf(b->gameObject()); });
    return all;
}

// Walks from the front widget to the back one and stops at the first that qualifies. A disabled
// button there yields null instead of letting the click through to what lies behind. A null
// `within` searches the whole screen.
Button* ButtonAt(World& world, Vector2 point, int w, int h, const GameObject* within) {
    std::vector<Widget*> shown = ScreenWidgets(world);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Widget* wd = *it;
        // A caption still carries the default rectangle, so testing the point against it would
        // claim an area unrelated to its button.
        if (IsCaption(*wd) || !WidgetClickable(*wd) || WidgetAlpha(*wd) <= 0.01f) continue;
        if (within && !Inside(wd->gameObject(), *within)) continue;  // behind the dialog
        if (!ScreenRect(*wd, w, h).Contains(point)) continue;
        // The topmost target takes the click and hands it up to the nearest button it is part of
        // (a caption, an icon); a picture over a button that is not part of it shields it.
        for (GameObject* o = &wd->gameObject(); o; o = o->parent())
            if (auto* b = o->GetComponent<Button>()) return b->isActiveAndEnabled() ? b : nullptr;
        return nullptr;
    }
    return nullptr;
}

}  // namespace ft::window
