// ProfileSettings: the name and avatar panel of the main menu.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class ProfileSettings : public Component {
    FT_COMPONENT(ProfileSettings)
public:
    std::vector<Ref<Image>> avatars;  // index = avatar number
    Ref<Animator> scrollAnim;
    Ref<Image> main_menu_profile_pic;
    Ref<Text> profile_name;
    Ref<InputField> nameInput;

    void Start() override;

    // --- bound to the panel's buttons ----------------------------------------------------------
    void SelectAvatar(int tempAvatar);
    void OnCreateBtnClick();
    void DisableAnimator();

    void updateAvatar(int avatarNo);
};

}  // namespace ft
