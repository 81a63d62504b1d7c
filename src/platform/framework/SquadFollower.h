// SquadFollower: a soldier that keeps formation behind its squad's captain.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ft {

class SquadCaptain;

class SquadFollower : public Component {
    FT_COMPONENT(SquadFollower)
public:
    Ref<SquadCaptain> captain;  // set when the captain takes it on
};

}  // namespace ft
