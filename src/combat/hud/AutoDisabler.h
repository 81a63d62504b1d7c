// AutoDisabler: hides a short-lived HUD object (the headshot icon and the like) a while after
// it is shown; the headshot icon shrinks away first.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class AutoDisabler : public Component {
    FT_COMPONENT(AutoDisabler)
public:
    float time = 2.0f;
    bool isHeadshotAnim = false;

    void OnEnable() override;
    void DisablingHeadshotIcon();

private:
    Routine HideLater();
};

}  // namespace ft
