// Guntoselect: a single-gun drop: grants weapon 16 with a random handful of rounds and equips it.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class PlayerWeapons;

class Guntoselect : public Component {
    FT_COMPONENT(Guntoselect)
public:
    Ref<PlayerWeapons> playerWeapons;

    void Gun();
};

}  // namespace ft
