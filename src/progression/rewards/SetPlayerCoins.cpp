/*
 * Copies the saved coin balance into the label on the same object at each enabling, not in
 * between.
 */
#include "progression/rewards/SetPlayerCoins.h"

#include "platform/engine/Ui.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void SetPlayerCoins::OnEnable() {
    if (auto* label = GetComponent<Text>()) label->text = std::to_string(profile().GetInt(keys::Coins));
}

}  // namespace ft
