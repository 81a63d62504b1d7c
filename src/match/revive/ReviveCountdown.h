// The countdown both revive offers run: 1.2 s of countdown a second, the bar and the seconds left.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Ui.h"

namespace ft::revive {

inline constexpr float kCountdownRate = 1.2f;  // seconds of countdown per second of time

// "5" above five seconds left, else the nearest whole number (never below 0 on a long frame).
inline std::string CountText(float timeLeft) {
    if (timeLeft > 5.0f) return "5";
    return std::to_string(std::max(0L, std::lround(timeLeft)));
}

// One countdown step; false once the time is up.
inline bool Count(float& timeLeft, float total, float dt, float& ratio, const Ref<Image>& bar, const Ref<Text>& text) {
    if (timeLeft <= 0.0f) return false;
    timeLeft -= kCountdownRate * dt;
    ratio = total > 0.0f ? timeLeft / total : 0.0f;
    if (bar) bar->SetFillAmount(ratio);
    SetText(text, CountText(timeLeft));
    return true;
}

}  // namespace ft::revive
