// The player's profile: the name and avatar panel of the main menu (ProfileSettings), the places
// that show the player (ProfileImageSetter), an avatar model (AvatarEnable), the survival rank
// labels of the level screen (RankHolder) and the statistics panel (PlayerStats).
// An "Avatar" outside the avatar list shows avatar 0, with one log line.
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

class ProfileImageSetter : public Component {
    FT_COMPONENT(ProfileImageSetter)
public:
    std::vector<Sprite> profile_pics;  // index = avatar number
    Ref<Image> profile_pic;
    Ref<Text> avatar_name;  // may be absent
    Ref<InputField> inputField;  // kept for the scene; not read

    void OnEnable() override;
};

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

// The placing reached in one survival level, beside its button on the level screen.
class RankHolder : public Component {
    FT_COMPONENT(RankHolder)
public:
    int no = 0;  // the level as shown (index + 1)
    Ref<Text> text;
    Color greenColorCode;
    int levelNo = 0;

    void OnEnable() override;
    void ShowRank();
};

class PlayerStats : public Component {
    FT_COMPONENT(PlayerStats)
public:
    Ref<Text> headshot;
    Ref<Text> kills;
    Ref<Text> accurarcy;

    void Start() override;
};

}  // namespace ft
