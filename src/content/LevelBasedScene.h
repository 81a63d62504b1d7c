// The level-based gameplay scene of map 0's first environment, "GamePlayLevelBased": a walled
// battlefield with cover and barrels, the player's rig, the HUD, the end screens, and the
// spawner with its soldier templates.
#pragma once

namespace ft {
class World;
namespace content {

void BuildGamePlayLevelBased(World& world);

}  // namespace content
}  // namespace ft
