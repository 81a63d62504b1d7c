// OnEnableDisable: fires the scene's events when its object is shown or hidden.
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace ft {

class OnEnableDisable : public Component {
    FT_COMPONENT(OnEnableDisable)
public:
    std::vector<std::function<void()>> onEnableEvent;
    std::vector<std::function<void()>> onDisableEvent;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ft
