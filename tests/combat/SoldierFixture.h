// Soldiers for tests, built by the shipped soldier builder (content/SoldierKinds.h) from the
// rifleman kind with the test's overrides: a root with brain, health, gun, navigation agent and
// voice, and two hit locations under it, a body and a head that scores headshots. Soldiers and
// their parts sit on the soldier layer; the parts are tagged "Flesh".
#pragma once
#include <string>

#include "combat/soldiers/LocationDamage.h"
#include "combat/soldiers/NPCAttack.h"
#include "content/SoldierKinds.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Collider.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"

namespace ft::test {

struct Soldier {
    GameObject* root = nullptr;
    NpcBrain* brain = nullptr;
    NpcHealth* health = nullptr;
    NPCAttack* attack = nullptr;
    NavMeshAgent* agent = nullptr;
    LocationDamage* body = nullptr;
    LocationDamage* head = nullptr;
};

struct SoldierSpec {
    std::string name = "Soldier";
    Vector3 position;
    bool friendSide = false;
    float hitPoints = 100.0f;
    float yaw = 0.0f;  // degrees; 0 faces +Z
};

inline constexpr float kSoldierEyes = 1.68f;  // the head's height

// The rifleman kind with the test's name and health, and a 30-round clip for round figures.
inline content::SoldierSpec KindFor(const SoldierSpec& spec) {
    content::SoldierSpec kind = content::SoldierKind("Rifleman");
    kind.name = spec.name;
    kind.hitPoints = spec.hitPoints;
    kind.bulletsPerClip = 30;
    return kind;
}

inline Soldier Parts(GameObject& root) {
    Soldier s;
    s.root = &root;
    s.health = root.GetComponent<NpcHealth>();
    s.brain = root.GetComponent<NpcBrain>();
    s.attack = root.GetComponent<NPCAttack>();
    s.agent = root.GetComponent<NavMeshAgent>();
    for (GameObject* c : root.children()) {
        if (c->name == "Head") s.head = c->GetComponent<LocationDamage>();
        if (c->name == "Body") s.body = c->GetComponent<LocationDamage>();
    }
    return s;
}

// Builds a live soldier (or a template when `asTemplate`). Safe inside or outside Build.
inline Soldier MakeSoldier(World& world, const SoldierSpec& spec, bool asTemplate = false) {
    Soldier s;
    world.Build([&] {
        const content::SoldierSpec kind = KindFor(spec);
        GameObject& root = asTemplate ? content::BuildSoldierTemplate(world, kind, spec.friendSide)
                                      : content::BuildSoldier(world, kind, spec.friendSide, spec.position, spec.yaw);
        s = Parts(root);
    });
    return s;
}

}  // namespace ft::test
