#include "platform/framework/BulletHole.h"

#include "platform/framework/EffectPool.h"

namespace ft {

GameObject* BulletHole::holderObject() const { return holder ? holder.get() : &gameObject(); }

void BulletHole::OnEnable() {
    // Old holes fade so a long firefight does not pile them up.
    Invoke("Fade", lifeTime, [this] { gameObject().SetActive(false); });
}

void BulletHole::Park() {
    GameObject* h = holderObject();
    if (EffectPool* pool = EffectPool::instance.get())
        h->SetParent(&pool->gameObject());
    else
        h->SetParent(nullptr);
    h->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace ft
