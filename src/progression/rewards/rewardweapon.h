// rewardweapon: a reward object inside a level that hands over a gun by how far the player has come.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class rewardweapon : public Component {
    FT_COMPONENT(rewardweapon)
public:
    void OnEnable() override;
    void Update() override;

private:
    bool said_ = false;
};

}  // namespace ft
