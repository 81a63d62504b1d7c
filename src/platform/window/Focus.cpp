/*
 * Works out which buttons and dialogs on the screen count as shown, and moves one focus among the
 * buttons. The lists are built afresh from the screen's widgets at each call, so nothing has to be
 * told when a screen changes. The focus itself is remembered between calls but tested again at
 * each use, so a button that has been hidden or disabled stops counting and the next Move starts
 * anew.
 */
#include "platform/window/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/window/Parts.h"

namespace ft::window {

// Climbs from the object itself through its parents, so an object counts as inside itself.
bool Inside(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

std::vector<Button*> PressableButtons(World& world, const GameObject* within) {
    std::vector<Button*> out;
    for (Widget* wd : ScreenWidgets(world)) {
        auto* b = dynamic_cast<Button*>(wd);
        // An alpha of 0.01 or less counts as hidden. Focused makes the same tests and has to stay
        // in step, since Move looks its result up in this list.
        if (!b || !b->interactable || !WidgetClickable(*b) || WidgetAlpha(*b) <= 0.01f) continue;
        if (within && !Inside(b->gameObject(), *within)) continue;
        out.push_back(b);
    }
    return out;
}

GameObject* TopDialog(World& world, const std::vector<std::string>& dialogs) {
    if (dialogs.empty()) return nullptr;
    // The last drawn is the one on top; a dialog shows through its own widget (its backdrop).
    GameObject* top = nullptr;
    // Runs to the end of the list, as each later match replaces the one before.
    for (Widget* wd : ScreenWidgets(world)) {
        GameObject& o = wd->gameObject();
        if (WidgetAlpha(*wd) <= 0.01f || std::find(dialogs.begin(), dialogs.end(), o.name) == dialogs.end()) continue;
        top = &o;
    }
    return top;
}

std::vector<GameObject*> SeenDialogs(World& world, const std::vector<std::string>& dialogs) {
    std::vector<GameObject*> shown;
    for (Widget* wd : ScreenWidgets(world))
        if (WidgetAlpha(*wd) > 0.01f && std::find(dialogs.begin(), dialogs.end(), wd->gameObject().name) != dialogs.end())
            shown.push_back(&wd->gameObject());
    // A second pass, because a dialog can only be judged once all the shown ones are known. With A
    // shown and B inside it, only A is kept.
    std::vector<GameObject*> seen;
    for (GameObject* d : shown)
        if (std::none_of(shown.begin(), shown.end(), [&](GameObject* o) { return o != d && Inside(*d, *o); }))
            seen.push_back(d);
    return seen;
}

namespace {
Vector2 Centre(const Button& b, int w, int h) {
    const Rect r = ScreenRect(b, w, h);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
// Reading order: rows from the top (a row is what lies within a third of a button's height),
// then left to right.
bool ReadsBefore(const Button& a, const Button& b, int w, int h) {
    const Vector2 ca = Centre(a, w, h), cb = Centre(b, w, h);
    // A button 60 high allows 20, so centres at y 300 and 285 share a row; the floor of 8 serves
    // very low buttons.
    const float row = std::max(8.0f, ScreenRect(a, w, h).height / 3.0f);
    // Screen y grows upwards here, so the greater y is read first.
    if (std::fabs(ca.y - cb.y) > row) return ca.y > cb.y;
    return ca.x < cb.x;
}
}  // namespace

Button* MenuFocus::Focused(World& world, const GameObject* within) const {
    Button* b = focused_.get();
    // The stored focus is not cleared when these tests fail, so it counts again if the button
    // comes back before another Move replaces it.
    if (!b || !b->interactable || !WidgetClickable(*b) || WidgetAlpha(*b) <= 0.01f) return nullptr;
    if (within && !Inside(b->gameObject(), *within)) return nullptr;
    return b;
}

bool MenuFocus::Move(World& world, Dir dir, int w, int h, const GameObject* within) {
    std::vector<Button*> all = PressableButtons(world, within);
    if (all.empty()) return false;
    ringShown_ = true;
    Button* from = Focused(world, within);
    // Done before the sort, while the list is still in drawing order. This first move only lands
    // the focus, whatever the direction asked for.
    if (!from) {
        // The first a screen builds is its main one (Play on the menu, Start on a briefing).
        focused_ = all.front();
        return true;
    }
    std::stable_sort(all.begin(), all.end(), [&](Button* a, Button* b) { return ReadsBefore(*a, *b, w, h); });
    if (dir == Dir::Next || dir == Dir::Previous) {
        const auto at = std::find(all.begin(), all.end(), from) - all.begin();
        const auto n = static_cast<std::ptrdiff_t>(all.size());
        // Previous adds n - 1 instead of taking 1 away, so the sum cannot go negative: with 4
        // buttons, 0 goes to 3, and Next takes 3 to 4 % 4 = 0.
        focused_ = all[static_cast<size_t>((at + (dir == Dir::Next ? 1 : n - 1)) % n)];
        return true;
    }
    // The nearest that way, straying sideways counting double.
    const Vector2 c = Centre(*from, w, h);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : all) {
        if (b == from) continue;
        const Vector2 d{Centre(*b, w, h).x - c.x, Centre(*b, w, h).y - c.y};
        float along = 0, aside = 0;
        switch (dir) {
            case Dir::Up: along = d.y, aside = d.x; break;
            case Dir::Down: along = -d.y, aside = d.x; break;
            case Dir::Right: along = d.x, aside = d.y; break;
            default: along = -d.x, aside = d.y; break;
        }
        if (along <= 1.0f) continue;
        // A button 100 ahead and 10 aside scores 120 and beats one 60 ahead and 40 aside, which
        // scores 140.
        const float score = along + 2.0f * std::fabs(aside);
        if (score < bestScore) bestScore = score, best = b;
    }
    if (best) focused_ = best;
    // True even when nothing lies that way: the focus stays where it was.
    return true;
}

bool MenuFocus::Activate(World& world, const GameObject* within) {
    Button* b = Focused(world, within);
    return b && b->Press();
}

}  // namespace ft::window
