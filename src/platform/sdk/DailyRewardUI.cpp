/*
 * Fills a day cell from its day, reward and state, which must be set before Initialize; after a
 * later state change Refresh alone suffices.
 */
#include "platform/sdk/DailyRewardUI.h"

namespace ft {

void DailyRewardUI::Initialize() {
    SetText(textDay, "Day " + std::to_string(day));
    // Amount 0 shows only the unit text.
    SetText(textReward, reward.reward > 0 ? std::to_string(reward.reward) + " " + reward.unit : reward.unit);
    if (imageReward) imageReward->sprite = reward.sprite;
    Refresh();
}

void DailyRewardUI::Refresh() {
    if (claimableGlow) claimableGlow->SetActive(state == DailyRewardState::UNCLAIMED_AVAILABLE);
    if (claimedMark) claimedMark->SetActive(state == DailyRewardState::CLAIMED);
}

}  // namespace ft
