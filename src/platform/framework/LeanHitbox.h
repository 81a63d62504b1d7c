// LeanHitbox: the collider that stands for the player while leaning out of cover. Whatever hits
// it is passed on to the player's body.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class PlayerBody;

class LeanHitbox : public Component {
    FT_COMPONENT(LeanHitbox)
public:
    Ref<PlayerBody> PlayerBodyComponent;  // found in the parents when empty

    void ApplyDamage(float damage);
    void Awake() override;
};

}  // namespace ft
