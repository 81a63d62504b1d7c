// Every scene the game can load, registered with their build indices.
#pragma once

namespace ft {
class World;
namespace content {

// Build indices: 0 consent, 1 "MainMenu", 2 "LevelSelection", 3 "GunSelection",
// 4 "GamePlayLevelBased", 5 .. 10 the other gameplay scenes ("GameSceneNo" uses the same numbers).
// Scenes not yet built are not registered: loading one logs an error and play goes on.
void RegisterScenes(World& world);

}  // namespace content
}  // namespace ft
