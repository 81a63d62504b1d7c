// The free-mode scene, "GamePlayFree" (map 4): the hill outpost, enemies that never run out with
// a commander among them now and then, the kill-streak panel with its stamps, the advert notice
// every twenty kills of a streak and the introduction panel. Built from the kit.
#pragma once
#include "content/kit/MissionScene.h"

namespace ft {
class World;
namespace content {

// Free mode keeps one row in the level table's shape: a session clock of an hour.
inline constexpr float kFreeModeSeconds = 3600.0f;

MissionSceneOptions FreeMission();
void BuildGamePlayFree(World& world);

}  // namespace content
}  // namespace ft
