// AmmoDisplay: the HUD's ammunition label, "clip/reserve" of the weapon in hand ("-" for
// empty hands and melee weapons).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

class PlayerWeapons;

class AmmoDisplay : public Component {
    FT_COMPONENT(AmmoDisplay)
public:
    Ref<PlayerWeapons> weapons;
    Ref<Text> label;

    void LateUpdate() override;
};

}  // namespace ft
