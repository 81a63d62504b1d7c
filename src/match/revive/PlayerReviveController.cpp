#include "match/revive/PlayerReviveController.h"

#include <cmath>
#include <string>

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/hud/UIManager.h"

namespace ft {

namespace {

constexpr float kCountdownRate = 1.2f;  // seconds of countdown per second of time

// "5" above five seconds left, else the nearest whole number (never below 0 on a long frame).
std::string CountText(float timeLeft) {
    if (timeLeft > 5.0f) return "5";
    return std::to_string(std::max(0L, std::lround(timeLeft)));
}

// One countdown step; false once the time is up.
bool Count(float& timeLeft, float total, float dt, float& ratio, const Ref<Image>& bar, const Ref<Text>& text) {
    if (timeLeft <= 0.0f) return false;
    timeLeft -= kCountdownRate * dt;
    ratio = total > 0.0f ? timeLeft / total : 0.0f;
    if (bar) bar->SetFillAmount(ratio);
    SetText(text, CountText(timeLeft));
    return true;
}

}  // namespace

void PlayerReviveController::Start() { TimeLeft = TotalTime; }

void PlayerReviveController::OnEnable() { TimeLeft = TotalTime; }

void PlayerReviveController::Update() {
    if (!startTimer) return;
    if (Count(TimeLeft, TotalTime, time().deltaTime, TimeRatio, FillBar, countDown)) {
        const std::string shown = countDown ? countDown->text : CountText(TimeLeft);
        const Ref<GameObject>* counts[] = {&_count1, &_count2, &_count3, &_count4, &_count5, &_count6};
        const int n = shown.size() == 1 && shown[0] >= '0' && shown[0] <= '5' ? shown[0] - '0' : -1;
        if (n >= 0) Show(*counts[5 - n]);  // stays shown once shown
        return;
    }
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
