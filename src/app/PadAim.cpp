/*
 * Picks the soldier part that a pad's aim may be drawn to. PadAimTarget measures each candidate's
 * angle from the main camera's view and leaves the raycast for last, so only a part that would
 * beat the best so far costs one. `point` is written only when the result is true.
 */
#include "app/PadAim.h"

#include <cmath>
#include <vector>

#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/Layers.h"
#include "platform/framework/ViewCamera.h"

namespace ft::app {

namespace {
constexpr float kConeDegrees = 12.0f;  // beyond every assistance radius
constexpr float kRange = 80.0f;
}  // namespace

bool PadAimTarget(World& world, Vector3& point) {
    const ViewCamera* cam = ViewCamera::Main(world);
    if (!cam) return false;
    const Vector3 eye = cam->transform().position();
    static thread_local std::vector<GameObject*> parts;
    world.FindRememberedWithTag("Flesh", parts);
    const GameObject* best = nullptr;
    // Starting at the cone's edge makes one comparison serve as both the limit and the search for
    // the nearest.
    float bestOff = kConeDegrees;
    for (GameObject* part : parts) {
        // The body, not the head: assistance helps a hit, the head is the player's own skill.
        if (part->layer != layers::kSoldier || part->name == "Head") continue;
        if (part->root()->name.find("Friend") != std::string::npos) continue;
        const Vector3 d = part->transform().position() - eye;
        const float dist = d.magnitude();
        if (dist < 0.5f || dist > kRange) continue;
        const float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
        const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
        // Yaw wraps around: from 359 to 1 is 2 degrees, not -358.
        const float dy = Mathf::DeltaAngle(cam->yaw, yaw), dp = pitch - cam->pitch;
        const float off = std::sqrt(dy * dy + dp * dp);
        if (off >= bestOff) continue;
        RaycastHit hit;
        if (!Physics::Raycast(world, eye, d / dist, hit, dist + 0.5f, cam->aimMask, QueryTriggerInteraction::Ignore)) continue;
        // Any part of the same soldier may stop the ray; anything else blocks the view.
        if (!hit.gameObject() || hit.gameObject()->root() != part->root()) continue;
        best = part, bestOff = off;
    }
    if (!best) return false;
    point = best->transform().position();
    return true;
}

}  // namespace ft::app
