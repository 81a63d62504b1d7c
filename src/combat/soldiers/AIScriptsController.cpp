/*
 * Switches a soldier between dormant and fighting through ActivateAll: Awake calls it with false
 * once the components are looked up, and the first collision calls it with true.
 */
#include "combat/soldiers/AIScriptsController.h"

#include "combat/soldiers/LocationDamage.h"
#include "combat/soldiers/NPCAttack.h"
#include "platform/engine/Collider.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Physics.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"

namespace ft {

namespace {
template <class T> void Enable(const Ref<T>& c, bool on) {
    if (c) c->SetEnabled(on);
}
}  // namespace

void AIScriptsController::Awake() {
    NavAgent = GetComponent<NavMeshAgent>();
    AiComponent = GetComponent<NpcBrain>();
    HealthComponent = GetComponent<NpcHealth>();
    NPCAttack = GetComponent<ft::NPCAttack>();
    // The indicator, body-removal and map-marker components are the scene's to give.
    boxCollider = GetComponent<Collider>();
    ActivateAll(false);
}

void AIScriptsController::ActivateAll(bool val) {
    // The size test lets a list of one entry or none pass; entries from index 2 on keep the state
    // they had.
    for (size_t k = 0; k < 2 && k < LocationDamageObjects.size(); ++k) Enable(LocationDamageObjects[k], val);
    Enable(NavAgent, val);
    Enable(AiComponent, val);
    Enable(HealthComponent, val);
    Enable(NPCAttack, val);
    Enable(IndicatorComponent, val);
    Enable(BodyRemover, val);
    Enable(MarkerComponent, val);
    Enable(boxCollider, !val);
}

void AIScriptsController::OnCollisionEnter(Collision& collision) {
    // Later collisions stop here, so a component switched off after the waking is not switched on
    // again by a new touch.
    if (awake_) return;
    awake_ = true;
    Log(gameObject().name + " wakes");
    ActivateAll(true);
}

}  // namespace ft
