/*
 * Primes a counter on the same object with the coin total before and after the latest addition,
 * then switches it on after a delay so the label runs up. Without a counter, the label goes
 * straight to the full total.
 */
#include "progression/rewards/GametotalCoins.h"

#include "platform/engine/Ui.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/TextCounter.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void GametotalCoins::OnEnable() {
    const int coins = profile().GetInt(keys::Coins);
    // With 500 coins saved, 120 of them additional, the label opens at 380 and the counter ends at
    // 500.
    const int before = coins - profile().GetInt(keys::AdditionalCoins);
    if (auto* label = GetComponent<Text>()) label->text = std::to_string(before);
    if (auto* count = GetComponent<TextCounter>()) {
        count->counter = before;
        count->finalvalue = coins;
    } else {
        LogWarning("GametotalCoins: no TextCounter beside it; the total is shown without counting");
        if (auto* label = GetComponent<Text>()) label->text = std::to_string(coins);
        return;
    }
    Invoke("StartTotalCoinsCount", startcount, [this] { StartTotalCoinsCount(); });
}

void GametotalCoins::StartTotalCoinsCount() {
    if (auto* count = GetComponent<TextCounter>()) count->SetEnabled(true);
}

}  // namespace ft
