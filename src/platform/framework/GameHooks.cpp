/*
 * Finds damage receivers by kind on an object and keeps the match's hooks, each paired with the
 * component whose lifetime guards it.
 */
#include "platform/framework/GameHooks.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace ft {

DamageReceiver* FindReceiver(const GameObject& object, ReceiverKind kind) {
    return object.GetComponentWhere<DamageReceiver>([kind](const DamageReceiver& r) { return r.receiverKind() == kind; });
}

DamageReceiver* FindReceiver(const GameObject& object, std::initializer_list<ReceiverKind> preference) {
    // List order decides: with {HitLocation, Animal}, an Animal is returned only if no HitLocation
    // is found.
    for (ReceiverKind kind : preference)
        if (DamageReceiver* r = FindReceiver(object, kind)) return r;
    return nullptr;
}

void HookRegistry::SetPlayerHooks(Component& owner, PlayerHooks& hooks) {
    playerOwner_ = &owner;
    player_ = &hooks;
}

void HookRegistry::SetKillHooks(Component& owner, KillHooks& hooks) {
    // Only the owner is checked later, so hooks must not outlive it.
    killsOwner_ = &owner;
    kills_ = &hooks;
}

HookRegistry& Hooks(World& world) { return world.System<HookRegistry>(); }

}  // namespace ft
