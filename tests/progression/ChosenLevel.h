// The profile as the level screen leaves it when the player has picked a level: the map's
// unlock reaching it, the level screen's own writes for the choice, and a gun owned and in hand
// (the store's part). Tests that open a gameplay scene start from here, not from keys set by hand.
#pragma once
#include <string>

#include "platform/store/ProfileStore.h"
#include "progression/levels/LevelSelection.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/rewards/MissionCompleteHandlerScript.h"

namespace ft::test {

// `gun` 0 leaves the guns as they are.
inline void ChooseLevel(ProfileStore& p, int map, int levelIndex, int gun = 3) {
    std::string unlockKey;
    int cap = 0;
    if (MissionCompleteHandlerScript::UnlockKeyOf(map, unlockKey, cap)) p.SetInt(unlockKey, levelIndex);
    p.SetInt(keys::UnlockedLevels(map), levelIndex);
    p.SetInt(keys::CurrentMap, map);
    LevelSelection::WriteChosenLevel(p, map, levelIndex);
    if (gun <= 0) return;
    p.SetInt(keys::CurrentGun, gun);
    p.SetInt(keys::Gun(gun), 1);
}

}  // namespace ft::test
