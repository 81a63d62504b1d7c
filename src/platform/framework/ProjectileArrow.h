// ProjectileArrow: the arrow the player's bow shoots. It flies on its body, sticks into the
// first solid thing it meets (becoming its child), damages what it hit, and can later be let go
// again to fall and be picked up.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class Rigidbody;
class BoxCollider;

class ProjectileArrow : public Component {
    FT_COMPONENT(ProjectileArrow)
public:
    float damage = 60.0f;
    bool stuck = false;
    bool falling = false;
    Ref<GameObject> stuckIn;
    Ref<Rigidbody> body;  // own when empty
    Ref<BoxCollider> boxCollider;  // own when empty

    // Stop, become the child of `what` and hurt it.
    void StickInto(GameObject& what, Vector3 point);
    // Detach and drop (what is left of a destroyed target): solid again, tagged "Usable".
    void Release();

    void Awake() override;
    void OnCollisionEnter(Collision& collision) override;
};

}  // namespace ft
