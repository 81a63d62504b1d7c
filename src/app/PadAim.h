// What a pad's aim assistance may pull towards: the game tells the controls, which know no enemies.
#pragma once
#include "platform/engine/Math.h"

namespace ft {
class World;
namespace app {

// The enemy soldier's body nearest the crosshair (within a few degrees, in plain sight, in range);
// false when there is none.
bool PadAimTarget(World& world, Vector3& point);

}  // namespace app
}  // namespace ft
