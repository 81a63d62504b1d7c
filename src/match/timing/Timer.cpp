#include "match/timing/Timer.h"

#include <cstdio>

#include <algorithm>
#include <cmath>

#include "match/GameManager.h"
#include "platform/engine/Time.h"

namespace ft {

void Timer::StartTimer(float from) {
    timeLeft = from;
    stop = false;
    totalTime = from;
}

void Timer::Update() {
    if (stop) return;
    timeLeft -= time().deltaTime;
    minutes = std::floor(timeLeft / 60.0f);
    seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);

    if (minutes < 0) {  // time is up
        minutes = seconds = 0;
        stop = true;
        GameManager* gm = GameManager::instance ? GameManager::instance.get() : GetComponent<GameManager>();
        if (gm)
            gm->EndMatch(false, 3.0f);
        else
            LogWarning("Timer: time is up but the scene has no match controller");
    }

    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(seconds);
    // The texts change once a second: written out only then, not every frame.
    if (m != shownMinutes_ || s != shownSeconds_ || shown_.empty()) {
        shownMinutes_ = m;
        shownSeconds_ = s;
        // Two digits each; snprintf also keeps GCC 12's string-overflow false alarm away.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d", m);
        minuteText = buf;
        std::snprintf(buf, sizeof buf, "%02d", s);
        secondsText = buf;
        shown_ = minuteText + ":" + secondsText;
    }
    SetText(timerText, shown_);
}

}  // namespace ft
