#include "platform/framework/SquadSpawner.h"

namespace ft {

GameObject* SquadSpawner::SpawnMember() { return nullptr; }
void SquadSpawner::Update() {}

}  // namespace ft
