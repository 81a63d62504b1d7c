// OwnedGunChoice: the store's way on for a player looking at a gun they cannot have yet. While
// the buy button is up, its button (beside it) offers to go with the best gun the player owns:
// pressed, it brings that gun up in the store and confirms it, as Choose would.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class GunSelectionManager;

class OwnedGunChoice : public Component {
    FT_COMPONENT(OwnedGunChoice)
public:
    Ref<GunSelectionManager> store;
    Ref<GameObject> button;  // shown with the buy button
    Ref<Text> caption;
    std::vector<std::string> gunNames;  // by gun number; element 0 is not a gun
    std::vector<int> preference;  // gun numbers, the one to offer first first

    void LateUpdate() override;
    void Choose();
    // The first gun of `preference` the profile owns; gun 1 (always owned) when none is.
    int BestOwned() const;
};

}  // namespace ft
