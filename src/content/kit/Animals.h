// Kit part: the level's non-combatants. Wandering animals that walk between waypoints and bolt
// when shot, a civilian who cries out and an idle camel with its reaction. Each has a body that
// the player's rounds find (not "Flesh": auto-shoot and the crosshair leave them alone).
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace ft {
class World;
class MyAnimalController;
namespace content {

enum class AnimalKind { Wandering, Civilian, Idle };

struct AnimalSpec {
    std::string name;
    AnimalKind kind = AnimalKind::Wandering;
    Vector3 at;
    std::vector<Vector3> waypoints;  // wandering animals
    float walkSpeed = 1.2f;
};

struct AnimalsOptions {
    std::vector<AnimalSpec> animals;
};

// Map 0's yard: two goats wandering the flanks, a camel tied up by the west shed, a villager
// sheltering by the east shed.
AnimalsOptions YardAnimals();

std::vector<MyAnimalController*> BuildAnimals(World& w, const AnimalsOptions& o);

}  // namespace content
}  // namespace ft
