/*
 * Subtracts damage until the hit points reach 0, then breaks the prop once: its intact look and
 * colliders go, the broken model's bodies are released and a sound plays. The broken flag, set
 * first, turns later hits and calls away.
 */
#include "platform/framework/BreakableProp.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/framework/PointSound.h"

namespace ft {

void BreakableProp::ApplyDamage(float damage) {
    if (broken) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) Break();
}

void BreakableProp::Break() {
    if (broken) return;
    broken = true;
    // When the intact model is the prop itself, only its mesh is switched off, so the object stays
    // active.
    if (intactModel && intactModel != &gameObject()) {
        Hide(intactModel);
    } else {
        if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
    }
    // The whole prop stops blocking shots and feet once it is in pieces.
    for (auto* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
    if (brokenModel) {
        Show(brokenModel);
        std::vector<Rigidbody*> pieces;
        brokenModel->GetComponentsInChildren<Rigidbody>(pieces, true);
        for (auto* p : pieces) p->isKinematic = false;
    }
    PointSound::PlayClipAt(world(), breakSound, transform().position(), 1.0f, 1.0f, 1.0f, 1.0f, 500.0f);
}

}  // namespace ft
