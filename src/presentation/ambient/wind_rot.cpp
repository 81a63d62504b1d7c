#include "presentation/ambient/wind_rot.h"

#include "platform/engine/Transform.h"

namespace ft {

// A fixed step per frame: the blades' speed follows the frame rate, as the scenes were tuned.
void wind_rot::Update() { transform().Rotate({0, 0.05f, 0}); }

}  // namespace ft
