// ProfileImageSetter: the places that show the player's name and avatar. An "Avatar" outside
// the avatar list shows avatar 0, with one log line.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class ProfileImageSetter : public Component {
    FT_COMPONENT(ProfileImageSetter)
public:
    std::vector<Sprite> profile_pics;  // index = avatar number
    Ref<Image> profile_pic;
    Ref<Text> avatar_name;  // may be absent
    Ref<InputField> inputField;  // kept for the scene; not read

    void OnEnable() override;
};

}  // namespace ft
