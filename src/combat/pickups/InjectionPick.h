// InjectionPick: a health injection lying in the level; walking into it adds one to the saved
// stock.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class Collider;

class InjectionPick : public Component {
    FT_COMPONENT(InjectionPick)
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
