/*
 * Turns a list of specs into living non-combatants, each with a box body, a sound, an animator, a
 * hidden smoke marker and a controller. The kind decides the controller's mode, and the wandering
 * kind alone gets a navigation agent and waypoints. The damage component is linked to the
 * controller, and the controllers are returned in the order of the specs.
 */
#include "content/kit/Animals.h"

#include "combat/animals/AnimalCharacterDamage.h"
#include "combat/animals/MyAnimalController.h"
#include "content/SceneKit.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/World.h"
#include "platform/framework/Layers.h"

namespace ft::content {

// The two goats' routes mirror each other in x, and each goat starts on the second of its four
// waypoints.
AnimalsOptions YardAnimals() {
    AnimalsOptions o;
    o.animals = {
        {"GoatWest", AnimalKind::Wandering, {-40, 0, -20}, {{-44, 0, -36}, {-40, 0, -20}, {-44, 0, -4}, {-30, 0, -16}}},
        {"GoatEast", AnimalKind::Wandering, {40, 0, -20}, {{44, 0, -36}, {40, 0, -20}, {44, 0, -4}, {30, 0, -16}}},
        {"Camel", AnimalKind::Idle, {-34, 0, -2}, {}},
        {"Villager", AnimalKind::Civilian, {34, 0, -2}, {}},
    };
    return o;
}

std::vector<MyAnimalController*> BuildAnimals(World& w, const AnimalsOptions& o) {
    std::vector<MyAnimalController*> out;
    // An empty list leaves the world untouched, without even the "Animals" root.
    if (o.animals.empty()) return out;
    GameObject& root = w.CreateObject("Animals");
    // Waypoints get a parent of their own: under the animal they would move along with it and
    // never be reached.
    GameObject& paths = w.CreateObject("AnimalWaypoints", &root);
    // Counts every animal from 1, not just the wandering ones, and keeps waypoint names apart when
    // two specs share a name. The third point of GoatEast, the second spec, is
    // "GoatEast2Waypoint3".
    int n = 0;
    for (const AnimalSpec& spec : o.animals) {
        ++n;
        GameObject& animal = Marker(w, spec.name, spec.at, &root);
        // On the soldiers' layer: the rounds find it, the navigation mesh does not take it for
        // ground or wall.
        animal.layer = layers::kSoldier;
        auto& body = animal.AddComponent<BoxCollider>();
        const bool tall = spec.kind != AnimalKind::Wandering;
        body.size = tall ? Vector3{0.8f, 1.9f, 1.6f} : Vector3{0.5f, 0.8f, 1.1f};
        // Half the height up, so the box stands on the animal's origin: a 1.9 tall body has its
        // centre at 0.95, a goat's 0.8 body at 0.4.
        body.center = {0, body.size.get().y / 2, 0};
        Speaker(animal, MakeClip(spec.kind == AnimalKind::Idle ? "camel_groan" : "goat_bleat", 1.2f));
        auto& anim = animal.AddComponent<Animator>();
        GameObject& smoke = Marker(w, "HitSmoke", {0, body.center.get().y, 0}, &animal);
        smoke.SetActive(false);

        MyAnimalController* c = nullptr;
        if (spec.kind == AnimalKind::Wandering) {
            // The agent's speed is the walk; the controller takes it on its first frame.
            auto& agent = animal.AddComponent<NavMeshAgent>();
            agent.speed = spec.walkSpeed;
            agent.stoppingDistance = 0.5f;
            agent.radius = 0.35f;
            agent.height = 0.9f;
            // Added after the agent, so the agent is there, speed already set, when the controller
            // first needs it.
            c = &animal.AddComponent<MyAnimalController>();
            c->wanderingAI = true;
            int k = 0;
            for (Vector3 p : spec.waypoints)
                c->waypoints.emplace_back(
                    &Marker(w, spec.name + std::to_string(n) + "Waypoint" + std::to_string(++k), p, &paths));
        } else {
            // Wandering is dealt with above, so exactly one of the next two flags comes out true.
            // These kinds get no agent and stay where they are put.
            c = &animal.AddComponent<MyAnimalController>();
            c->HumanAI = spec.kind == AnimalKind::Civilian;
            c->idleAI = spec.kind == AnimalKind::Idle;
            if (c->HumanAI) c->CivillianMaleClips = {MakeClip("civilian_cry_1", 1.0f), MakeClip("civilian_cry_2", 1.3f)};
        }
        c->myanim = &anim;
        c->smoke = &smoke;
        // Needs the controller, which both branches have set by now.
        animal.AddComponent<AnimalCharacterDamage>().AIComponent = c;
        out.push_back(c);
    }
    return out;
}

}  // namespace ft::content
