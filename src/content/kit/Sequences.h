// Kit part: the scripted sequences around a mission. The controls held back while an even
// level's intro plays, the intro card and its fade, the briefing typed into the mission dialog,
// the cut scene that opens map 0's second environment (only on that level), and the victory
// dance that comes before the victory band; and the bonus gun on the win screen of map 0's
// milestone levels.
#pragma once

namespace ft {
class World;
class GameObject;
class disablecontrols;
class Fade;
class NewCutSceneAnimation;
class victoryDance;
namespace content {

struct MissionScene;

struct Sequences {
    disablecontrols* controlsHold = nullptr;
    Fade* introFade = nullptr;
    NewCutSceneAnimation* newEnvironment = nullptr;  // only on map 0's level index 14
    victoryDance* dance = nullptr;
    GameObject* bonusGun = nullptr;  // only on the milestone levels
};

// Call once the mission's other parts are built; `map` and `levelIndex` are the level played.
Sequences BuildSequences(World& w, MissionScene& s, int map, int levelIndex);

}  // namespace content
}  // namespace ft
