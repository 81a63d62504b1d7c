/*
 * Runs the countdown while startTimer is set and, on reaching zero, clears that flag so the
 * closing steps happen once.
 */
#include "combat/pickups/heathpop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace ft {

void heathpop::Update() {
    if (TimeLeft > 0.0f && startTimer) {
        // At this rate the default 5 lasts about 4.2 seconds of game time (5 / 1.2).
        TimeLeft -= time().deltaTime * 1.2f;
        TimeRatio = TotalTime != 0.0f ? TimeLeft / TotalTime : 0.0f;
        Log("WOrking");
        SetFill(FillBar, TimeLeft / 5.0f);
        // Whole seconds, rounded; a longer start still reads 5.
        SetText(countDown,
                TimeLeft <= 5.0f ? std::to_string(static_cast<int>(std::lround(std::max(0.0f, TimeLeft)))) : std::string("5"));
    }
    if (TimeLeft <= 0.0f && startTimer) {
        startTimer = false;
        Hide(popup);
        time().timeScale = 1.0f;
    }
}

}  // namespace ft
