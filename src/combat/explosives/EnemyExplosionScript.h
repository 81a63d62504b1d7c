// EnemyExplosionScript: what is left of an enemy grenade's blast; plays its sound and removes
// itself two seconds later.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class AudioSource;

class EnemyExplosionScript : public Component {
    FT_COMPONENT(EnemyExplosionScript)
public:
    Ref<AudioSource> audio;

    void Destroying();
    void Start() override;
};

}  // namespace ft
