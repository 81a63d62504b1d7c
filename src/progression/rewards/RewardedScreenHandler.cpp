/*
 * Hides the controls, draws one of two outcomes and adds the grenades to the profile as soon as
 * the object is enabled, so closing the screen early loses nothing.
 */
#include "progression/rewards/RewardedScreenHandler.h"

#include <string>

#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/rewards/RewardScreenControls.h"

namespace ft {

using namespace rewardscreen;

void RewardedScreenHandler::OnEnable() {
    HideControls(controllerCanvas, objToDisable);
    rewardItemID = random().Range(0, 2);
    const int amount = rewardItemID == 1 ? 3 : 2;
    SetText(rewardText, rewardItemID == 1 ? "3x Grenade!" : "2x Grenade!");
    // Both outcomes share picture 0; the draw changes only the text and the amount.
    if (Ref<GameObject>* picture = TryAt(rewardItemImage, 0, log(), "rewardItemImage")) Show(*picture);
    profile().AddInt(keys::haveGrenade, amount);
}

}  // namespace ft
