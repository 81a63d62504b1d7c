#include "progression/profile/RankLevel.h"

#include "match/spawning/SoloModeHandlerScript.h"
#include "progression/rewards/MissionCompleteHandlerScript.h"

namespace ft {

bool RankLevel::Passes() const {
    SoloModeHandlerScript* spawner = Spawner ? Spawner.get() : SoloModeHandlerScript::instance.get();
    // A mission that left most of its roster unspawned earns no tally.
    return !(spawner && spawner->onHoldEnemies > 10);
}

void RankLevel::Start() {
    if (!Passes()) {
        Show(Notice);
        return;
    }
    Show(Next);
    if (auto* completion = GetComponent<MissionCompleteHandlerScript>()) completion->SetEnabled(true);
    Show(Reward);
}

}  // namespace ft
