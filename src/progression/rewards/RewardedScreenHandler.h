// RewardedScreenHandler: the item reward after a won level: two or three grenades, every time it opens.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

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

}  // namespace ft
