// What the front-end screens write before a level starts, for the headless program until the
// menu, the level screen and the gun store exist as scenes: the menu's guns at every start,
// its grenades on the first run, the store's first-visit gun, the player's gun choice, and
// the level screen's choice of map, level and scene.
#pragma once
#include <string>

namespace ft {
class ProfileStore;
namespace app {

// Index of the highest playable level of `map` ("Env_1" for map 0).
int UnlockedLevelIndex(const ProfileStore& profile, int map);

// Writes the front end's choices for level index `levelIndex` of `map`; returns the scene to load.
std::string ChooseLevel(ProfileStore& profile, int map, int levelIndex);

// The level screen's team-deathmatch purchase at `difficulty` (0 easy, 1 medium, 2 hard): the
// difficulty is stored first, then the entry fee is paid. Returns the scene to load, or empty
// (with `why` set) when the coins do not cover the fee.
std::string ChooseTdm(ProfileStore& profile, int difficulty, std::string& why);
int TdmEntryFee(int difficulty);  // 1000, 1500, 2000; 0 for an unknown difficulty

}  // namespace app
}  // namespace ft
