// BulletController: a visual bullet that flies to its end point and disappears there.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class BulletController : public Component {
    FT_COMPONENT(BulletController)
public:
    static inline Ref<BulletController> _Instance;  // the first one that wakes
    Ref<GameObject> EndPoint;

    static constexpr float speed = 30.0f;  // units per second of game time

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(Collision& collision) override;
};

}  // namespace ft
