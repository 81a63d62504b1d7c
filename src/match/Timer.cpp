/*
 * Counts down from the time given to StartTimer and writes the rest as minutes and seconds on each
 * Update. When time runs out, Update marks the match over and starts the end screen. It sets stop
 * in the same step, so this happens once until StartTimer is called again.
 */
#include "match/Timer.h"

#include <algorithm>
#include <cmath>

#include "match/GameManager.h"
#include "platform/engine/Time.h"
#include "presentation/UIManager.h"

namespace ft {

void Timer::StartTimer(float from) {
    timeLeft = from;
    stop = false;
    totalTime = from;
}

void Timer::Update() {
    if (stop) return;
    timeLeft -= time().deltaTime;
    // 125.5 seconds gives 2 and 5, shown as 02:05.
    minutes = std::floor(timeLeft / 60.0f);
    seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);

    if (minutes < 0) {  // time is up
        // At -0.01 seconds floor gives minute -1, so both parts are zeroed to show 00:00.
        minutes = seconds = 0;
        stop = true;
        GameManager* gm = GameManager::instance ? GameManager::instance.get() : GetComponent<GameManager>();
        if (gm) gm->gameOver = true;
        if (auto& ui = UIManager::instance) ui->StartRoutine(ui->GameOverUI(false, 3.0f), "GameOverUI");
        else LogWarning("Timer: time is up but the scene has no end screens");
    }

    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(seconds);
    minuteText = (m < 10 ? "0" : "") + std::to_string(m);
    secondsText = (s < 10 ? "0" : "") + std::to_string(s);
    SetText(timerText, minuteText + ":" + secondsText);
}

}  // namespace ft
