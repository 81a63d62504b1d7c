// FinalKillShot: the hook between a dying soldier and the final slow-motion shot. The game's
// slow-motion controller on the "BulletSpawn" object derives from it; the soldier points it at
// its head and enables it.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class FinalKillShot : public Component {
public:
    Ref<GameObject> Enemy;  // the head the bullet flies to
};

}  // namespace ft
