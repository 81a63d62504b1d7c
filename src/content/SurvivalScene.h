// "GamePlayLevelBased2": map 2, the ten survival levels. A last-man-standing match in the yard:
// a roster of level index x 10 + 39 enemies comes in waves of two, the HUD counts the fighters
// still standing, and the player's placing is kept as the level's rank.
#pragma once

#include "content/kit/MissionScene.h"

namespace ft {
class World;
namespace content {

void BuildGamePlayLevelBased2(World& world);

// The kit's options for survival level `levelIndex` (0-based); the scene adds its survival HUD,
// badge, advert countdown and death screen on top.
MissionSceneOptions SurvivalMission(int levelIndex);

// Survival levels are 0..9; a longer roster gets a longer clock.
constexpr int kSurvivalLevels = 10;
float SurvivalTimeLimit(int levelIndex);

}  // namespace content
}  // namespace ft
