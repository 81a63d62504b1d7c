// Waypoint: a path marker that is invisible in play.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class Waypoint : public Component {
    FT_COMPONENT(Waypoint)
public:
    void Start() override;
};

}  // namespace ft
