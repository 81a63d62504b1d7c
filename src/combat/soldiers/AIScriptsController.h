// AIScriptsController: a dormant soldier. Everything that makes it fight (brain, attack, health,
// navigation, two of its hit locations, indicator, body removal, map marker) stays off and a plain
// collider stands in for its body, until that body first touches something; then all of it wakes
// at once and it fights like any other soldier.
#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace ft {

class Collider;
struct Collision;
class LocationDamage;
class NavMeshAgent;
class NpcBrain;
class NpcHealth;
class NPCAttack;

class AIScriptsController : public Component {
    FT_COMPONENT(AIScriptsController)
public:
    std::vector<Ref<LocationDamage>> LocationDamageObjects;  // entries 0 and 1 are switched
    Ref<NavMeshAgent> NavAgent;
    Ref<NpcBrain> AiComponent;
    Ref<NpcHealth> HealthComponent;
    Ref<ft::NPCAttack> NPCAttack;
    Ref<Component> IndicatorComponent;
    Ref<Component> BodyRemover;
    Ref<Component> MarkerComponent;
    Ref<Collider> boxCollider;

    void ActivateAll(bool val);

    void Awake() override;
    void OnCollisionEnter(Collision& collision) override;

private:
    bool awake_ = false;
};

}  // namespace ft
