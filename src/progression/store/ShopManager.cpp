/*
 * Start and open_panel both end in Refresh, which hides every panel and whitens every tab before
 * opening the one at activated_panel. No record of the previously open tab is needed.
 */
#include "progression/store/ShopManager.h"

#include "platform/engine/Bounds.h"
#include "progression/menu/ScreenHelpers.h"

namespace ft {

namespace {
constexpr Color kOpenTab{0.2f, 0.85f, 0.3f, 1.0f};
}

void ShopManager::Start() { Refresh(); }

void ShopManager::open_panel(int id) {
    activated_panel = id;
    Refresh();
}

void ShopManager::off_all_panels() {
    for (auto& p : panels) Hide(p);
}

void ShopManager::disable_all_buttons() {
    for (auto& b : buttons) screen::Tint(screen::ChildAt(b, 1), Color::white());
}

void ShopManager::Refresh() {
    off_all_panels();
    disable_all_buttons();
    // An id outside either list opens or tints nothing there.
    if (auto* p = TryAt(panels, activated_panel, log(), "ShopManager.panels")) Show(*p);
    if (auto* b = TryAt(buttons, activated_panel, log(), "ShopManager.buttons")) screen::Tint(screen::ChildAt(*b, 1), kOpenTab);
}

}  // namespace ft
