// GrenadeFuse: the thrown grenade's timer. Once its fuse has burned down it hits the grenade's
// own explosive hard enough to set it off; the explosive does the rest (its short delay, the
// blast, the pool). A grenade that is shot first simply goes off earlier.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class GrenadeFuse : public Component {
    FT_COMPONENT(GrenadeFuse)
public:
    float fuseTime = 1.6f;  // seconds after the throw (scaled time)
    float damage = 1000.0f;  // far above any explosive's strength
    bool burnt = false;

    void OnEnable() override;  // a recycled grenade lights a new fuse
    void Burn();
};

}  // namespace ft
