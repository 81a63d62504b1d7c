// Kit part: the player's rig. The body on the player layer with input, mover, health and sights,
// and the camera rig at eye height.
#pragma once
#include "platform/engine/Math.h"

namespace ft {
class World;
class GameObject;
class InputState;
class PlayerMover;
class PlayerBody;
class ViewCamera;
namespace content {

struct PlayerRigOptions {
    Vector3 position{0, 0, -44};
    float health = 3000.0f;
    // Off: a bare body that takes damage (input, mover, sights and camera left out).
    bool controls = true;
};

struct PlayerRig {
    GameObject* player = nullptr;
    InputState* input = nullptr;
    PlayerMover* mover = nullptr;
    PlayerBody* body = nullptr;
    GameObject* camera = nullptr;
    ViewCamera* view = nullptr;
};

PlayerRig BuildPlayerRig(World& w, const PlayerRigOptions& o);

}  // namespace content
}  // namespace ft
