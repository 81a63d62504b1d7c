// GameplayStatistic: the profile initialisation. On its first frame it puts a fresh (or forced)
// profile into its starting state; once done it stays done unless the scene asks for a reset.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class GameplayStatistic : public Component {
    FT_COMPONENT(GameplayStatistic)
public:
    bool isReset = false;  // scene: run the initialisation again at every start

    void Start() override;
};

}  // namespace ft
