// TDMResult: the dance of the team that won a team deathmatch. The match controller shows the
// object that carries it once the match is decided; it hides the battle, picks one of two dance
// troupes, lets it dance in real time and then hands on to the result panels.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class TDMResult : public Component {
    FT_COMPONENT(TDMResult)
public:
    std::vector<Ref<GameObject>> disabled;  // the battle's objects, hidden while the team dances
    bool playerWon = false;  // set on the player's team's object
    float timing = 5.0f;  // seconds of real time the dance lasts
    std::vector<Ref<GameObject>> salsaDancers;
    std::vector<Ref<GameObject>> HipHopDancers;

    void OnEnable() override;

private:
    Routine Dance();
};

}  // namespace ft
