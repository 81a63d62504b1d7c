/*
 * Builds a throwaway object around one clip, starts it and books its destruction in the same call,
 * so callers have nothing to clean up.
 */
#include "platform/framework/PointSound.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace ft {

// A 2 s clip at pitch 0.5 is kept for 4 s. A negative pitch counts by its size, and one near zero
// is taken as 0.01, which keeps the division finite.
GameObject* PointSound::PlayClipAt(World& world, const AudioClipRef& clip, Vector3 position, float volume, float spatialBlend,
                                   float pitch, float minDistance, float maxDistance) {
    if (!clip) return nullptr;
    GameObject& o = world.CreateObject("PointSound " + clip->name);
    o.transform().SetPosition(position);
    auto& settings = o.AddComponent<PointSound>();
    settings.minDistance = minDistance;
    settings.maxDistance = maxDistance;
    auto& source = o.AddComponent<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.spatialBlend = spatialBlend;
    source.pitch = pitch;
    source.Play();
    // The source goes once its clip is over (a slower pitch plays longer).
    world.Destroy(&o, clip->length / std::max(std::fabs(pitch), 0.01f));
    return &o;
}

}  // namespace ft
