// SquadSpawner: keeps a team-deathmatch squad at strength. While not paused it spawns a soldier
// from one of its templates at one of its spawn points every `spawnInterval` seconds, until
// `spawnedMembers` reaches `maxMembers`. The match controller lowers `spawnedMembers` when one
// of the squad dies, which lets the spawner send a replacement. Members that arrive a few in a
// row form a squad of their own (they share sightings and take turns to flank).
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/NpcBrain.h"

namespace ft {

class SquadSpawner : public Component {
    FT_COMPONENT(SquadSpawner)
public:
    bool pauseSpawning = false;
    int spawnedMembers = 0;
    int maxMembers = 5;
    float spawnInterval = 2.0f;  // seconds between two spawns (scaled time)
    std::vector<Ref<GameObject>> soldierTemplates;  // scene: templates made with CreateTemplate
    std::vector<Ref<GameObject>> spawnPoints;  // scene: where soldiers appear
    Ref<GameObject> squadParent;  // spawned soldiers go under it, if set
    std::vector<Ref<GameObject>> members;  // soldiers spawned and still around
    SquadForming squads;  // a few arrivals in a row fight as one squad

    // One soldier now, whatever the timer says; null when there is nothing to spawn from.
    GameObject* SpawnMember();
    bool CanSpawn() const { return !pauseSpawning && spawnedMembers < maxMembers; }

    void Start() override;
    void Update() override;

private:
    float sinceLastSpawn_ = 0.0f;
};

}  // namespace ft
