#include "platform/framework/SquadSpawner.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace ft {

GameObject* SquadSpawner::SpawnMember() {
    std::vector<GameObject*> templates;
    for (auto& t : soldierTemplates)
        if (t) templates.push_back(t.get());
    if (templates.empty()) {
        Log("SquadSpawner " + gameObject().name + ": no soldier templates");
        return nullptr;
    }
    GameObject& pick = *templates[static_cast<size_t>(random().Range(0, static_cast<int>(templates.size())))];

    Vector3 position = transform().position();
    Quaternion rotation = transform().rotation();
    std::vector<GameObject*> points;
    for (auto& s : spawnPoints)
        if (s) points.push_back(s.get());
    if (!points.empty()) {
        GameObject& point = *points[static_cast<size_t>(random().Range(0, static_cast<int>(points.size())))];
        position = point.transform().position();
        rotation = point.transform().rotation();
    }

    GameObject& soldier = Instantiate(pick, position, rotation, squadParent ? squadParent.get() : nullptr);
    ++spawnedMembers;
    squads.Assign(soldier);
    members.push_back(&soldier);
    return &soldier;
}

void SquadSpawner::Update() {
    members.erase(std::remove_if(members.begin(), members.end(), [](const Ref<GameObject>& m) { return !m; }), members.end());
    sinceLastSpawn_ += time().deltaTime;
    if (!CanSpawn() || sinceLastSpawn_ < spawnInterval) return;
    sinceLastSpawn_ = 0.0f;
    SpawnMember();
}

}  // namespace ft
