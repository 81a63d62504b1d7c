/*
 * Scales the turn by frame time, so the rate holds at any frame rate.
 */
#include "presentation/ambient/AutoRotate1.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace ft {

void AutoRotate1::Update() { transform().Rotate(speed * time().deltaTime); }

}  // namespace ft
