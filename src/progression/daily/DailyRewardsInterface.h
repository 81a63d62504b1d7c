// DailyRewardsInterface: the menu's daily-rewards screen on top of the daily-rewards package.
// The package decides which day can be claimed and when; this screen shows the days, the
// countdown and the claim button, and grants each claimed day's reward.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Ui.h"
#include "platform/sdk/DailyRewardUI.h"
#include "platform/sdk/DailyRewards.h"

namespace ft {

class DailyRewardsInterface : public Component {
    FT_COMPONENT(DailyRewardsInterface)
public:
    bool isDebug = false;
    Ref<GameObject> panelDebug;
    Ref<GameObject> panelReward;
    Ref<Text> textReward;
    Ref<Button> buttonClaim;
    Ref<Image> imageReward;
    Ref<Text> textTimeDue;
    bool readyToClaim = false;
    std::vector<Ref<DailyRewardUI>> dailyRewardsUI;
    Ref<DailyRewards> dailyRewards;  // on the object tagged "Daily_Rewards"
    std::vector<Ref<GameObject>> dailyRewardGo;  // one day cell each, day 1 first
    Ref<Text> top_bar_text;
    AudioClipRef Claim_sound;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // --- bound to buttons ----------------------------------------------------------------------
    void Claim_Button();
    void Close_Reward_Given_Panel();
    void Advanced_One_Day();
    void advance_one_hour();
    void Reset_All_Values();

    // --- steps and the package's events --------------------------------------------------------
    void InitializeDailyRewardsUI();
    void UpdateUI();
    void CheckTimeDifference();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& message);
    Routine TickTime();

private:
    int claimListener_ = 0;
    int initializeListener_ = 0;
    RoutineHandle ticking_;
};

}  // namespace ft
