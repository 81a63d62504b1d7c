// The level-based gameplay scene of map 0's first environment, "GamePlayLevelBased": a walled
// battlefield with cover and barrels, the player's rig, the HUD, the end screens, and the
// spawner with its soldier templates. Built from the kit (content/kit/MissionScene.h).
#pragma once

namespace ft {
class World;
namespace content {

// Plays the level the profile's "SelectedLevelID" names.
void BuildGamePlayLevelBased(World& world);

}  // namespace content
}  // namespace ft
