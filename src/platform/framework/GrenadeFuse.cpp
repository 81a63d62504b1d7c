#include "platform/framework/GrenadeFuse.h"

#include "combat/ExplosiveObject.h"

namespace ft {

void GrenadeFuse::OnEnable() {
    burnt = false;
    CancelInvoke("Burn");
    Invoke("Burn", fuseTime, [this] { Burn(); });
}

void GrenadeFuse::Burn() {
    if (burnt) return;
    burnt = true;
    if (auto* ex = GetComponent<ExplosiveObject>()) ex->ApplyDamage(damage);
    else LogWarning("GrenadeFuse on \"" + gameObject().name + "\" has no explosive to set off");
}

}  // namespace ft
