/*
 * Enabling the object starts a coroutine that hides the listed objects, waits 1.5 s, shows the
 * text and waits again before the lose screen.
 */
#include "match/survival/SurvivalModeDeathg.h"

#include "presentation/hud/UIManager.h"

namespace ft {

void SurvivalModeDeathg::OnEnable() { StartRoutine(DeathSequence(), "SurvivalModeDeathg"); }

Routine SurvivalModeDeathg::DeathSequence() {
    for (auto& o : survivalObjToDisable) Hide(o);
    co_await WaitRealtime(1.5f);
    Show(deathText);
    co_await WaitRealtime(deathOff);
    if (UIManager* ui = UIManager::instance.get())
        Show(ui->LoseDialouge);
    else
        LogWarning("SurvivalModeDeathg: no end screens in the scene; no lose screen to show");
    // Comes last, since deactivating its own object ends the routine.
    gameObject().SetActive(false);
}

}  // namespace ft
