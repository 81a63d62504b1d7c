/*
 * Fills the Text on the same object once, at Start, so a later change of levelNo does not show.
 */
#include "progression/levels/ShowLevel.h"

#include <string>

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

void ShowLevel::Start() {
    auto* text = GetComponent<Text>();
    if (!text) return;
    if (!GameManager::instance) {
        LogWarning("ShowLevel: no match controller in the scene; the level label stays as it is");
        return;
    }
    // levelNo counts from 0: index 0 reads "Level : 1".
    text->text = "Level : " + std::to_string(GameManager::instance->levelNo + 1);
}

}  // namespace ft
