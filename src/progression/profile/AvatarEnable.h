// AvatarEnable: an avatar model; shows the child of the saved avatar's number.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

// The children are the avatars (child index = avatar number); the last child is left alone.
class AvatarEnable : public Component {
    FT_COMPONENT(AvatarEnable)
public:
    // Scene data: the last child is a fixed piece (a stand), not an avatar, so an "Avatar"
    // that points at it falls back to avatar 0 like any other number outside the list.
    bool lastChildIsFixed = false;
    void Start() override;
    void UpdateAvatar();
};

}  // namespace ft
