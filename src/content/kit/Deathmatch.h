// Kit part: the team deathmatch's own pieces. The two squads (the enemy's tougher as the
// difficulty rises), the HUD's two teams' points with the target and the commander's call, the
// player's respawn, the opening, and the end (the winners' dance and the result panels). The
// "TDM" scene and the match tests build them from here alike.
#pragma once
#include <vector>

#include "platform/engine/Ref.h"

namespace ft {
class World;
class GameObject;
class GameManager;
class UIManager;
class PlayerBody;
class SquadSpawner;
namespace content {

struct TdmSquads {
    SquadSpawner* enemies = nullptr;
    SquadSpawner* allies = nullptr;
};

// The two squads, each bringing its own spawn points, handed to the controller.
TdmSquads BuildTdmSquads(World& w, GameManager& gm, int difficulty);
// The HUD's two teams' points, the target and the commander's call; the pause menu's points.
void BuildTdmPoints(World& w, GameManager& gm, GameObject* hud, UIManager& ui);
// The player's death: kill camera, fade to black and back.
void BuildTdmRespawn(World& w, GameManager& gm, PlayerBody& body, GameObject* hud, GameObject& controllerRoot);
// The opening: three shots over the yard, then the countdown.
void BuildTdmOpening(World& w, GameManager& gm);
// The end: fade, the winners' dance, the result panels; `battle` leaves the screen while a team dances.
void BuildTdmEnd(World& w, GameManager& gm, UIManager& ui, const std::vector<Ref<GameObject>>& battle);

}  // namespace content
}  // namespace ft
