// PlayerStats: the statistics panel of the player's profile.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class PlayerStats : public Component {
    FT_COMPONENT(PlayerStats)
public:
    Ref<Text> headshot;
    Ref<Text> kills;
    Ref<Text> accurarcy;

    void Start() override;
};

}  // namespace ft
