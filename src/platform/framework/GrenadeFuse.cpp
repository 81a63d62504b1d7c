#include "platform/framework/GrenadeFuse.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/NpcSenses.h"

namespace ft {

void GrenadeFuse::OnEnable() {
    burnt = false;
    CancelInvoke("Burn");
    Invoke("Burn", fuseTime, [this] { Burn(); });
    // Soldiers near where it comes down see it and run (the blast follows the fuse closely).
    if (auto* senses = world().TryGetSystem<NpcSenses>())
        senses->GrenadeLit(gameObject(), static_cast<float>(time().time) + fuseTime + 0.3f);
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
