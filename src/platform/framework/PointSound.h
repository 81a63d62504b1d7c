// PointSound: plays a clip at a point from a short-lived source with the given settings, which
// removes itself when the clip is over.
#pragma once
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace ft {

class PointSound : public Component {
    FT_COMPONENT(PointSound)
public:
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Returns the source's object (null for a missing clip).
    static GameObject* PlayClipAt(World& world, const AudioClipRef& clip, Vector3 position, float volume, float spatialBlend,
                                  float pitch, float minDistance, float maxDistance);
};

}  // namespace ft
