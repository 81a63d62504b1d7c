// Small helpers the cut scenes share: showing a list, the match controller, the on-screen controls.
#pragma once
#include <vector>

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"

namespace ft::cutscene {

inline void ShowAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const auto& o : list)
        if (o) o->SetActive(on);
}

inline GameManager* Gm() { return GameManager::instance.get(); }

// The on-screen controls and the pause button go and come back together.
inline void ShowControls(bool on) {
    GameManager* gm = Gm();
    if (!gm) return;
    if (on) {
        Show(gm->controlsCanvas);
        Show(gm->pauseButton);
    } else {
        Hide(gm->pauseButton);
        Hide(gm->controlsCanvas);
    }
}

}  // namespace ft::cutscene
