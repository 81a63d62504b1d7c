// The story scenes, one per battlefield, each built from the kit (content/kit/MissionScene.h)
// with its map's row of the level table: "GamePlayLevelBased" (map 0's walled yard, level
// indices 0 to 13), "GamePlayLevelBased4" (map 0's town edge, 14 to 39), "GamePlayLevelBased1"
// (Arabian City) and "GamePlayLevelBased3" (China Town).
#pragma once

namespace ft {
class World;
namespace content {

// Each plays the level the profile's "SelectedLevelID" names.
void BuildGamePlayLevelBased(World& world);
void BuildGamePlayLevelBased4(World& world);
void BuildGamePlayLevelBased1(World& world);
void BuildGamePlayLevelBased3(World& world);

}  // namespace content
}  // namespace ft
