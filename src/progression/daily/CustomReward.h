// CustomReward: one day of the menu's reward calendar (a plain record, filled by the scene).
#pragma once
#include <string>

#include "platform/engine/Ui.h"

namespace ft {

struct CustomReward {
    bool hasReward = false;  // the day carries a reward
    bool rewardClaimed = false;  // its reward has been given
    Ref<Button> btnComponent;  // the day's cell; its child 3 is the claimed mark
    Sprite rewardImage;
    std::string rewardString;  // shown when the reward is given
};

}  // namespace ft
