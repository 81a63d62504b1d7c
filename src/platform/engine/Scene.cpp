/*
 * Keeps the scene list in a plain vector, searched from the front by name or build index.
 */
#include "platform/engine/Scene.h"

namespace ft {

void SceneRegistry::Add(SceneInfo info) {
    for (auto& s : scenes_) {
        if (s.name == info.name) {
            // A known name is replaced whole in its old place, so names stay unique.
            s = std::move(info);
            return;
        }
    }
    scenes_.push_back(std::move(info));
}

// The pointer aims into scenes_, so Add or Remove may invalidate it; null when not found.
const SceneInfo* SceneRegistry::Find(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* SceneRegistry::Find(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

void SceneRegistry::SetLoadSeconds(const std::string& name, float seconds) {
    for (auto& s : scenes_)
        if (s.name == name) s.loadSeconds = seconds;
}

bool SceneRegistry::Remove(const std::string& name) {
    const auto n = std::erase_if(scenes_, [&](const SceneInfo& s) { return s.name == name; });
    return n > 0;
}

}  // namespace ft
