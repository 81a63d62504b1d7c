/*
 * Starts a ten-second move to the target's local position if one is set, then 0.2 s later looks up
 * the current spawn point and stores it as the target.
 */
#include "presentation/ambient/temporary.h"

#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Tween.h"

namespace ft {

void temporary::Start() {
    if (Target_) Tweens(world()).Move(gameObject(), Target_->transform().localPosition(), 10.0f);
    Invoke("Init", 0.2f, [this] { Init(); });
}

void temporary::Init() {
    auto& spawner = SoloModeHandlerScript::instance;
    // Without a spawner or its holder, Target_ keeps its earlier value.
    if (!spawner || !spawner->PSpawnHolder) return;
    const auto& points = spawner->PSpawnHolder->children();
    if (auto* p = TryAt(points, spawner->CurrentSpawnPoint, log(), "temporary: current spawn point")) Target_ = *p;
}

}  // namespace ft
