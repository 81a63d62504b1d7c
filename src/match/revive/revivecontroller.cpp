/*
 * Starts a full countdown whenever its object is enabled and steps it each frame in unscaled time.
 * Once Count reports the time up, the timer is cleared before the lose screen opens, so that
 * happens once per enabling. A finished video heals through the match controller.
 */
#include "match/revive/revivecontroller.h"

#include <cmath>
#include <string>

#include "match/GameManager.h"
#include "match/revive/ReviveCountdown.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/hud/UIManager.h"

namespace ft {

using namespace revive;

void revivecontroller::OnEnable() {
    startTimer = true;
    TimeLeft = TotalTime;
}

void revivecontroller::Update() {
    if (!startTimer) return;
    if (Count(TimeLeft, TotalTime, time().unscaledDeltaTime, TimeRatio, FillBar, countDown)) return;
    startTimer = false;
    LevelFail();
}

void revivecontroller::LevelFail() {
    if (UIManager::instance) Show(UIManager::instance->LoseDialouge);
}

void revivecontroller::OnSuccessVideoShown() {
    if (GameManager::instance) GameManager::instance->ClickHealthHeal();
}

}  // namespace ft
