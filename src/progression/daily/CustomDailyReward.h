// CustomDailyReward: the menu's 30-day reward calendar. The day number is the count of whole
// days since the calendar first ran ("DateInitialized"); the day's reward is granted as soon as
// the calendar starts on it, once ("RewardGiven" + N). Missed days are gone for good. The claim
// button only acknowledges a grant already made.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "progression/daily/CustomReward.h"

namespace ft {

class CustomDailyReward : public Component {
    FT_COMPONENT(CustomDailyReward)
public:
    std::vector<CustomReward> rewards;  // index = day number, from 0
    // The first start and the current time. Kept per calendar rather than shared, so that two
    // worlds side by side (tests) never see each other's dates.
    DateTime startDate;
    DateTime today;
    int64_t debugTime = 0;  // seconds added by the advance-day test button
    Ref<GameObject> DailyRewardsPanel;  // carries an audio source
    Ref<Button> closeBtn;
    Ref<Button> claimButton;
    AudioClipRef Claim_sound;
    Ref<GameObject> RewardPanel;
    Ref<Text> headingTxt;
    Ref<Image> rewardImg;
    Ref<Text> rewardTxt;
    AudioClipRef rewardClip;  // played by this object's own audio source
    Ref<Text> currentTimer;
    bool debugMode = false;
    Ref<Button> advanceDayBtn;
    Ref<Text> playerCoins;
    int64_t elapsed = 0;  // seconds since startDate, at the last day check
    CustomReward currentReward;

    void Start() override;
    void Update() override;

    // --- bound to buttons ----------------------------------------------------------------------
    void ShowRewardsPanel();
    void OnClaimBtnClick();
    void OnCloseBtnClick();
    void Advanced_One_Day();

    // --- steps ---------------------------------------------------------------------------------
    void CheckForRewardAlreadyClaimed();
    void SetStartDate();
    int32_t GetDaysPassed();
    void CheckForDay();
    void CheckForReward(int day);
    void GiveReward(int day);
    void ShowReward(const CustomReward& reward);
    int64_t GetTimeDifference();  // seconds to the next reward
    static std::string GetFormattedTime(int64_t seconds);

private:
    static void ShowClaimedMark(const CustomReward& reward);
};

}  // namespace ft
