/*
 * Moves its object a little further each frame while its speed builds up.
 */
#include "presentation/ambient/Runner.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace ft {

void Runner::Update() {
    if (speed < 1.0f) speed += acceleration * time().deltaTime;
    // Here speed is distance per frame, not per second.
    transform().SetPosition(transform().position() + Vector3::forward() * speed);
}

}  // namespace ft
