// PlayerReviveController: the revive offer, a panel with a short countdown on which a rewarded
// video heals the player; if it runs out the mission is lost. Counts in game time and shows a
// number object per second left, 1.2 s of countdown per second (a TotalTime of 6 lasts 5 s).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

class GameManager;

class PlayerReviveController : public Component {
    FT_COMPONENT(PlayerReviveController)
public:
    Ref<GameManager> gm;
    Ref<GameObject> RevivePanel;
    Ref<Image> FillBar;
    Ref<Text> countDown;
    Ref<GameObject> revive_txt;
    bool startTimer = false;
    float TimeRatio = 1.0f;
    float TotalTime = 6.0f;
    float TimeLeft = 0.0f;
    int32_t revive_counter = 0;
    Ref<GameObject> _count1, _count2, _count3, _count4, _count5, _count6;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void ReviveController();
    void OnSuccessVideoShown();
    void RevivePlayer();
    void DeactiveRevivePanel();
    void LevelFail();
    void DLC();
    void WatchVideoAdButtonPressed() {}
};

}  // namespace ft
