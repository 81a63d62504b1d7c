// ShopManager: tabbed panels on the gun store. One panel is open at a time; its tab button's
// image is tinted green, the others white.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class ShopManager : public Component {
    FT_COMPONENT(ShopManager)
public:
    std::vector<Ref<GameObject>> buttons;  // child 1 of each holds its image
    std::vector<Ref<GameObject>> panels;
    int activated_panel = 0;

    void Start() override;
    void open_panel(int id);
    void off_all_panels();
    void disable_all_buttons();

private:
    void Refresh();
};

}  // namespace ft
