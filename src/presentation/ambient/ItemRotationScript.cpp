/*
 * Turns by speed degrees per second: at 50, a 0.02 s step turns 1 degree.
 */
#include "presentation/ambient/ItemRotationScript.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace ft {

void ItemRotationScript::FixedUpdate() { transform().Rotate({0, speed * time().fixedDeltaTime, 0}, true); }

}  // namespace ft
