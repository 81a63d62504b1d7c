// RewardedWeaponHandlerScript: the weapon reward after a won level: a named gun, once per level.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class RewardedWeaponHandlerScript : public Component {
    FT_COMPONENT(RewardedWeaponHandlerScript)
public:
    Ref<Canvas> controllerCanvas;
    std::vector<Ref<GameObject>> objToDisable;
    std::vector<Sprite> rewardWeaponSprites;
    Ref<Image> rewardWeaponImage;
    int rewardItemID = 0;
    Ref<Text> rewardText;
    Ref<GameObject> missionComplete;  // the win dialog, when there is nothing to grant

    void OnEnable() override;
};

}  // namespace ft
