// revivecontroller: the simpler revive offer that counts in real time (so it runs on while play
// is frozen) and opens the lose screen itself; 1.2 s of countdown per second.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

class revivecontroller : public Component {
    FT_COMPONENT(revivecontroller)
public:
    Ref<Image> FillBar;
    Ref<Text> countDown;
    Ref<Button> reviveBtn;  // not driven here
    bool startTimer = true;
    float TimeRatio = 1.0f;
    float TotalTime = 6.0f;
    float TimeLeft = 0.0f;

    void OnEnable() override;
    void Update() override;
    void OnSuccessVideoShown();
    void LevelFail();
    void WatchVideoAdButtonPressed() {}
};

}  // namespace ft
