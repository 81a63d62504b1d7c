// RankHolder: the placing reached in one survival level, beside its button on the level screen.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

// The placing reached in one survival level, beside its button on the level screen.
class RankHolder : public Component {
    FT_COMPONENT(RankHolder)
public:
    int no = 0;  // the level as shown (index + 1)
    Ref<Text> text;
    Color greenColorCode;
    int levelNo = 0;

    void OnEnable() override;
    void ShowRank();
};

}  // namespace ft
