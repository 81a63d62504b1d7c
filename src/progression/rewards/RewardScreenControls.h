// A reward screen has the screen to itself: the on-screen controls and the HUD go.
#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft::rewardscreen {

// A reward screen has the screen to itself: the on-screen controls and the HUD go.
inline void HideControls(const Ref<Canvas>& canvas, std::vector<Ref<GameObject>>& others) {
    if (canvas) {
        canvas->gameObject().SetActive(false);
        canvas->SetEnabled(false);
        if (auto* raycaster = canvas->GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(false);
    }
    for (auto& o : others) Hide(o);
}

}  // namespace ft::rewardscreen
