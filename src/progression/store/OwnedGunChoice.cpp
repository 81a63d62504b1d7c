/*
 * Follows the store's buy button every frame and confirms through the store itself. Choose writes
 * the store's counter first, because _selectGuns saves whatever number counter holds.
 */
#include "progression/store/OwnedGunChoice.h"

#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/store/GunSelectionManager.h"

namespace ft {

int OwnedGunChoice::BestOwned() const {
    for (int gun : preference)
        if (profile().GetInt(keys::Gun(gun)) != 0) return gun;
    return 1;
}

void OwnedGunChoice::LateUpdate() {
    GunSelectionManager* s = store.get();
    const bool buying = s && IsShown(s->_buyGun);
    // SetActive is called only when the state changes, not every frame.
    if (button && button->activeSelf() != buying) button->SetActive(buying);
    if (!buying) return;
    const int best = BestOwned();
    // A gun number past the end of gunNames gives an empty name instead of an out-of-range read.
    const std::string name = best < static_cast<int>(gunNames.size()) ? gunNames[static_cast<size_t>(best)] : "";
    SetText(caption, "Play with " + name);
}

void OwnedGunChoice::Choose() {
    GunSelectionManager* s = store.get();
    if (!s || !IsShown(s->_buyGun)) return;
    s->counter = BestOwned();
    s->_selectGuns();
}

}  // namespace ft
