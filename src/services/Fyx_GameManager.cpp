#include "services/Fyx_GameManager.h"

#include "platform/engine/World.h"

namespace ft {

// Without a network the device logs the failure and the game runs on.
void Fyx_GameManager::showMoreFunURL(World& world) { world.device().OpenURL(moreGamesUrl, world.log()); }
void Fyx_GameManager::showRateUsURL(World& world) { world.device().OpenURL(rateUsUrl, world.log()); }

}  // namespace ft
