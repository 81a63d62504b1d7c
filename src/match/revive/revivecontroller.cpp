#include "match/revive/revivecontroller.h"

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
