// SurvivalModeDeathg: the death screen of a survival match. Shown by the end screens when the
// player falls; it clears the battle from view, shows its text, then the lose screen. It counts
// in real time because the end screens have frozen the game by then.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class SurvivalModeDeathg : public Component {
    FT_COMPONENT(SurvivalModeDeathg)
public:
    std::vector<Ref<GameObject>> survivalObjToDisable;
    float deathOff = 5.0f;  // seconds of real time the text stays before the lose screen
    Ref<GameObject> deathText;

    void OnEnable() override;

private:
    Routine DeathSequence();
};

}  // namespace ft
