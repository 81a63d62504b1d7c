// NonGrenadePower: a model that belongs to the grenade power only; it shows its mesh when
// enabled while the grenade is the selected power.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"

namespace ft {

class NonGrenadePower : public Component {
    FT_COMPONENT(NonGrenadePower)
public:
    Ref<MeshRenderer> meshRenderer;  // own renderer when empty

    void OnEnable() override;
};

}  // namespace ft
