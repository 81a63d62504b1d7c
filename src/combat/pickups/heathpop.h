// heathpop: a pop-up with a short countdown. It counts down a little faster than game time
// (1.2 s a second), shows the seconds left (never more than 5) and, when time is up, closes
// itself and lets play run at full speed again.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class heathpop : public Component {
    FT_COMPONENT(heathpop)
public:
    Ref<Image> FillBar;
    Ref<Text> countDown;
    Ref<GameObject> revive_txt;
    Ref<GameObject> _count1, _count2, _count3, _count4, _count5, _count6;
    bool startTimer = false;
    Ref<GameObject> popup;
    float TimeRatio = 0.0f;
    float TotalTime = 5.0f;
    float TimeLeft = 5.0f;

    void Update() override;
};

}  // namespace ft
