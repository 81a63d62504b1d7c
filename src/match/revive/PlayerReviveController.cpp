/*
 * Runs the revive countdown in Update and ends it in a loss or a heal. While startTimer is set,
 * each frame steps the shared Count and shows the number object that matches the label. When the
 * time is up, LevelFail ends the match and the panel closes half a second later. A revive heals
 * through gm, refills TimeLeft and hides the panel. This class clears startTimer but never sets
 * it, so counting has to be started from outside.
 */
#include "match/revive/PlayerReviveController.h"

#include <cmath>
#include <string>

#include "match/GameManager.h"
#include "match/revive/ReviveCountdown.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/hud/UIManager.h"

namespace ft {

using namespace revive;

void PlayerReviveController::Start() { TimeLeft = TotalTime; }

void PlayerReviveController::OnEnable() { TimeLeft = TotalTime; }

void PlayerReviveController::Update() {
    if (!startTimer) return;
    if (Count(TimeLeft, TotalTime, time().deltaTime, TimeRatio, FillBar, countDown)) {
        const std::string shown = countDown ? countDown->text : CountText(TimeLeft);
        const Ref<GameObject>* counts[] = {&_count1, &_count2, &_count3, &_count4, &_count5, &_count6};
        const int n = shown.size() == 1 && shown[0] >= '0' && shown[0] <= '5' ? shown[0] - '0' : -1;
        // "5" shows _count1 and "0" shows _count6; other text gives -1 and shows nothing.
        if (n >= 0) Show(*counts[5 - n]);  // stays shown once shown
        return;
    }
    // Cleared first, so the loss is reported once and not on every later frame.
    startTimer = false;
    LevelFail();
}

void PlayerReviveController::LevelFail() {
    if (GameManager* match = GameManager::instance.get())
        match->EndMatch(false, 1.0f);
    else if (UIManager::instance)
        UIManager::instance->StartRoutine(UIManager::instance->GameOverUI(false, 1.0f));
    Invoke("DeactiveRevivePanel", 0.5f, [this] { DeactiveRevivePanel(); });
}

void PlayerReviveController::ReviveController() {
    // At 0 or 1 the player is revived at once; from 2 on the panel is offered instead.
    if (revive_counter > 1) {
        Show(RevivePanel);
        return;
    }
    RevivePlayer();
    Log("revived***************************************************");
    Show(revive_txt);
    Invoke("DLC", 3.0f, [this] { DLC(); });
}

void PlayerReviveController::RevivePlayer() {
    if (gm) gm->ClickHealthHeal();
    TimeLeft = TotalTime;
    Hide(RevivePanel);
}

void PlayerReviveController::OnSuccessVideoShown() { RevivePlayer(); }

void PlayerReviveController::DeactiveRevivePanel() {
    TimeLeft = TotalTime;
    Hide(RevivePanel);
}

void PlayerReviveController::DLC() { Hide(revive_txt); }

}  // namespace ft
