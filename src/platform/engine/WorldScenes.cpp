// World: loading scenes, at once or in the background.
#include "platform/engine/World.h"

#include <algorithm>

namespace ft {

// --- scenes ------------------------------------------------------------------------------------

bool World::QueueLoad(const SceneInfo* info, const std::string& what) {
    // An unknown scene leaves any earlier request in place. A known one is only queued;
    // ActivatePendingScene makes the switch.
    if (!info) {
        log().LogError("Scene " + what + " couldn't be loaded because it is not in the scene registry");
        return false;
    }
    SetPendingScene(info, nullptr);
    return true;
}

// One scene activates at the next frame's start: a later request replaces an earlier one, and
// a background load so replaced ends at once, marked superseded, so nothing waits on it forever.
void World::SetPendingScene(const SceneInfo* info, std::shared_ptr<AsyncOperation> op) {
    // Only a background load has an operation to end; a plain request is replaced silently.
    // Setting isDone releases routines waiting on the operation and lets the next activation
    // remove it from loads_.
    if (pendingOp_ && pendingOp_ != op) {
        log().LogWarning("Background load of scene '" + pendingOp_->scene->name + "' superseded by a load of '" + info->name +
                         "'");
        pendingOp_->superseded = true;
        pendingOp_->isDone = true;
    }
    pendingScene_ = info;
    pendingOp_ = std::move(op);
}

std::shared_ptr<AsyncOperation> World::StartLoad(const SceneInfo* info, const std::string& what) {
    if (!info) {
        log().LogError("Scene " + what + " couldn't be loaded because it is not in the scene registry");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene = info;
    // Several loads can progress side by side; each claims the single pending slot when it becomes
    // ready.
    loads_.push_back(op);
    return op;
}

bool World::LoadScene(const std::string& name) { return QueueLoad(registry_.Find(name), "'" + name + "'"); }

bool World::LoadScene(int buildIndex) {
    return QueueLoad(registry_.Find(buildIndex), "with build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    return StartLoad(registry_.Find(name), "'" + name + "'");
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    return StartLoad(registry_.Find(buildIndex), "with build index " + std::to_string(buildIndex));
}

void World::ProgressLoads() {
    for (auto& op : loads_) {
        if (op->isDone || op->activationQueued) continue;
        // Unscaled time keeps loads moving while the game clock is slowed or paused.
        op->elapsed += time_.unscaledDeltaTime;
        float secs = op->scene->loadSeconds;
        // Progress stops at 0.9 until activation: with loadSeconds 2, one second gives 0.45 and
        // two give 0.9. Zero or less is ready at once, which also avoids the division.
        op->progress = secs <= 0 ? 0.9f : std::min(0.9f, static_cast<float>(0.9 * op->elapsed / secs));
        // While activation is not allowed, the load stays at 0.9 and is tested again on each call.
        // The queued flag keeps it from claiming the slot twice.
        if (op->progress >= 0.9f && op->allowSceneActivation) {
            op->activationQueued = true;
            SetPendingScene(op->scene, op);
        }
    }
}

void World::ActivatePendingScene() {
    if (!pendingScene_) return;
    const SceneInfo* info = pendingScene_;
    // The request is taken out before any teardown, so a load asked for while objects are
    // destroyed or the new scene is built stays queued for the next activation.
    std::shared_ptr<AsyncOperation> op = std::move(pendingOp_);
    pendingScene_ = nullptr;
    pendingOp_ = nullptr;
    // Roots are gathered first because destroying objects while walking objects_ could disturb the
    // walk. Persistent roots survive the change.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent_ && !o->persistent_) roots.push_back(o.get());
    for (auto* r : roots) DestroyNow(*r);
    Sweep();
    // Systems are told after the old objects are gone and before the new scene is built.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnload();
    activeScene_ = Scene{info->name, info->buildIndex, true};
    time_.timeSinceLevelLoad = 0;
    if (op) {
        op->isDone = true;
        op->progress = 1.0f;
    }
    // This also clears out superseded loads, which were marked done earlier.
    std::erase_if(loads_, [](const std::shared_ptr<AsyncOperation>& l) { return l->isDone; });
    // A scene without a build function still becomes active.
    if (info->build) Build([&] { info->build(*this); });
}

}  // namespace ft
