// victoryDance: after a win, one of the soldiers dances for a while, then the victory band shows.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class victoryDance : public Component {
    FT_COMPONENT(victoryDance)
public:
    std::vector<Ref<GameObject>> toDisable;
    std::vector<Ref<GameObject>> soldier;
    float danceTime = 10.0f;

    void OnEnable() override;

private:
    Routine DanceSoldier();
};

}  // namespace ft
