/*
 * Starts a timer on each enable and, when it ends, sends one hit to the Explosive receiver on the
 * same object.
 */
#include "platform/framework/GrenadeFuse.h"

#include "platform/engine/GameObject.h"
#include "platform/framework/GameHooks.h"

namespace ft {

void GrenadeFuse::OnEnable() {
    // A burnt flag left from the last use would make Burn return at once.
    burnt = false;
    CancelInvoke("Burn");
    Invoke("Burn", fuseTime, [this] { Burn(); });
}

void GrenadeFuse::Burn() {
    if (burnt) return;
    burnt = true;
    if (DamageReceiver* ex = FindReceiver(gameObject(), ReceiverKind::Explosive)) {
        HitRecord record;
        record.damage = damage;
        ex->ApplyDamage(record);
    } else
        LogWarning("GrenadeFuse on \"" + gameObject().name + "\" has no explosive to set off");
}

}  // namespace ft
