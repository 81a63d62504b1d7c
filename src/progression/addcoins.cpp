/*
 * Adds 1,000,000 coins to the stored balance at every start.
 */
#include "progression/addcoins.h"

#include "platform/store/ProfileStore.h"
#include "progression/ProfileKeys.h"

namespace ft {

void addcoins::Start() { profile().AddInt(keys::Coins, 1000000); }

}  // namespace ft
