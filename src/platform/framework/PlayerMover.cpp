#include "platform/framework/PlayerMover.h"

namespace ft {
float PlayerMover::currentSpeed() const { return walkSpeed; }
float PlayerMover::eyeHeight() const { return standHeight; }
void PlayerMover::Start() {}
void PlayerMover::Update() {}
}  // namespace ft
