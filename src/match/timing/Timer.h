// Timer: the level's time limit, counted down on the match controller's object. It runs only
// once started and stops for good at zero, which loses the mission.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

namespace ft {

class Timer : public Component {
    FT_COMPONENT(Timer)
public:
    float timeLeft = 300.0f;
    float timeLeft2 = 400.0f;
    bool stop = true;
    Ref<Text> timerText;
    float minutes = 0.0f;
    float seconds = 0.0f;
    std::string minuteText;
    std::string secondsText;
    float totalTime = 0.0f;
    bool callOnce = true;

    void StartTimer(float from);
    void Update() override;

private:
    int shownMinutes_ = 0, shownSeconds_ = 0;  // what minuteText and secondsText say
    std::string shown_;  // the clock as the HUD shows it
};

}  // namespace ft
