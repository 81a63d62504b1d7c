#include "platform/framework/PointSound.h"

namespace ft {

GameObject* PointSound::PlayClipAt(World&, const AudioClipRef&, Vector3, float, float, float, float, float) { return nullptr; }

}  // namespace ft
