#include "match/deathmatch/TDMResult.h"

#include "match/GameManager.h"
#include "platform/engine/Random.h"

namespace ft {

void TDMResult::OnEnable() { StartRoutine(Dance(), "TDMResult"); }

Routine TDMResult::Dance() {
    for (auto& o : disabled) Hide(o);
    // One troupe per showing, either with an even chance.
    auto& troupe = random().Range(0, 2) == 1 ? HipHopDancers : salsaDancers;
    for (auto& dancer : troupe) Show(dancer);

    // Real time: the dance runs at its own pace whatever the time scale.
    co_await WaitRealtime(timing);

    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        LogWarning("TDMResult: no match controller; the result panels cannot be shown");
        co_return;
    }
    if (playerWon) {
        // The band routine runs here, so it ends with this object when it hides it.
        StartRoutine(gm->TimerVictoryBand(), "TimerVictoryBand");
    } else {
        gm->TDMLosePanelOn();
        gameObject().SetActive(false);
    }
}

}  // namespace ft
