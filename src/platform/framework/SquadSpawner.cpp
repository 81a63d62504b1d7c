/*
 * Update runs the spawn timer and SpawnMember makes the soldier, picking a template and a spawn
 * point at random among the entries that are still live. The limit rests on the spawnedMembers
 * counter, not on the length of the members list.
 */
#include "platform/framework/SquadSpawner.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace ft {

namespace {
// The n-th of the list's live entries (n below their count).
GameObject& NthLive(const std::vector<Ref<GameObject>>& list, int n) {
    // Empty entries do not use up n: in {empty, A, empty, B} with n = 1, A lowers n to 0 and B is
    // returned.
    for (const auto& r : list)
        if (r && n-- == 0) return *r;
    return *list.front();  // not reached: n counts live entries
}
int LiveCount(const std::vector<Ref<GameObject>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<GameObject>& r) { return r.get(); }));
}
}  // namespace

void SquadSpawner::Start() {
    // Storage for the first arrivals while the match loads; the fallen's is kept for the next.
    for (auto& t : soldierTemplates)
        if (t) world().KeepCopiesReady(*t, 2);
}

GameObject* SquadSpawner::SpawnMember() {
    const int templates = LiveCount(soldierTemplates);
    if (templates == 0) {
        Log("SquadSpawner " + gameObject().name + ": no soldier templates");
        return nullptr;
    }
    GameObject& pick = NthLive(soldierTemplates, random().Range(0, templates));

    Vector3 position = transform().position();
    Quaternion rotation = transform().rotation();
    if (const int points = LiveCount(spawnPoints); points > 0) {
        GameObject& point = NthLive(spawnPoints, random().Range(0, points));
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
    // Only tidies the list: spawnedMembers stays as it is, so a destroyed soldier opens no place
    // here.
    members.erase(std::remove_if(members.begin(), members.end(), [](const Ref<GameObject>& m) { return !m; }), members.end());
    // Time also adds up while paused or full, so a place that opens after a long wait is filled on
    // the next Update.
    sinceLastSpawn_ += time().deltaTime;
    if (!CanSpawn() || sinceLastSpawn_ < spawnInterval) return;
    // Reset before the attempt, so a spawner without templates retries and logs once per interval,
    // not every frame.
    sinceLastSpawn_ = 0.0f;
    SpawnMember();
}

}  // namespace ft
