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

}  // namespace app
}  // namespace ft
