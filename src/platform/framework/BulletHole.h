// BulletHole: a decal left where a bullet hit. It sits on a holder object that the effects
// service parents to the hit object, so the hole moves with it; when that object is destroyed
// the holder is parked under the effect pool instead of going with it.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class BulletHole : public Component {
    FT_COMPONENT(BulletHole)
public:
    Ref<GameObject> holder;  // the object the pool reuses; the decal itself when empty
    float lifeTime = 20.0f;  // seconds before the decal fades out

    GameObject* holderObject() const;
    void Park();  // under the effect pool, hidden

    void OnEnable() override;
};

}  // namespace ft
