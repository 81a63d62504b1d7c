// The reward screens after a won level: the weapon reward (a named gun, once per level) and the
// item reward (two or three grenades, every time it opens); and `rewardweapon`, a reward object
// inside a level that hands over a gun by how far the player has come.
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

class RewardedScreenHandler : public Component {
    FT_COMPONENT(RewardedScreenHandler)
public:
    Ref<Canvas> controllerCanvas;
    std::vector<Ref<GameObject>> objToDisable;
    std::vector<Ref<GameObject>> rewardItemImage;  // 0: the grenades
    int rewardItemID = 0;  // the drawn outcome: 1 = three, 0 = two
    Ref<Text> rewardText;

    void OnEnable() override;
};

class rewardweapon : public Component {
    FT_COMPONENT(rewardweapon)
public:
    void OnEnable() override;
    void Update() override;

private:
    bool said_ = false;
};

}  // namespace ft
