/*
 * Adds 1,000,000 coins to the saved balance each time Start runs.
 */
#include "progression/rewards/addcoins.h"

#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void addcoins::Start() { profile().AddInt(keys::Coins, 1000000); }

}  // namespace ft
