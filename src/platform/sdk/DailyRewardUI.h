// DailyRewardUI: one day cell of the daily-rewards package: the day's number, its reward and
// one of three states (claimable now, not yet, claimed).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/sdk/DailyRewards.h"

namespace ft {

class DailyRewardUI : public Component {
    FT_COMPONENT(DailyRewardUI)
public:
    enum class DailyRewardState { UNCLAIMED_AVAILABLE, UNCLAIMED_UNAVAILABLE, CLAIMED };

    Ref<Text> textDay;
    Ref<Text> textReward;
    Ref<Image> imageReward;
    Ref<GameObject> claimableGlow;  // lit while the day can be claimed
    Ref<GameObject> claimedMark;

    int day = 0;
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    void Initialize();  // writes the day and its reward
    void Refresh();  // shows the state
};

}  // namespace ft
