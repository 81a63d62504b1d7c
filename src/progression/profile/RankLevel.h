// RankLevel: the gate of the mission-complete screen. A mission that left many enemies
// unspawned shows a notice instead of the tally.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class SoloModeHandlerScript;

class RankLevel : public Component {
    FT_COMPONENT(RankLevel)
public:
    Ref<GameObject> Next;
    Ref<SoloModeHandlerScript> Spawner;
    Ref<GameObject> Notice;
    Ref<GameObject> Reward;

    void Start() override;
    // Whether the tally runs: false when most of the roster was never spawned.
    bool Passes() const;
};

}  // namespace ft
