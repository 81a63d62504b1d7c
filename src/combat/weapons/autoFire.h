// autoFire: the HUD's auto-shoot toggle. Flips the saved switch and shows whether it is on.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

class autoFire : public Component {
    FT_COMPONENT(autoFire)
public:
    Sprite on;
    Sprite off;

    void OnAutoFire();  // bound to the button
    void OnEnable() override;

private:
    void ShowState(bool isOn);
};

}  // namespace ft
