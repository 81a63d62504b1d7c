#include "progression/profile/ProfileSettings.h"

#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "progression/levels/LevelSelection.h"
#include "progression/profile/AvatarEnable.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/profile/StoredAvatar.h"

namespace ft {

using namespace avatar;

void ProfileSettings::Start() {
    if (Ref<Image>* a = Nth(avatars, StoredAvatar(*this, avatars.size())); a && *a) (*a)->gameObject().SetActive(true);
}

void ProfileSettings::SelectAvatar(int tempAvatar) {
    for (Ref<Image>& a : avatars)
        if (a) a->gameObject().SetActive(false);
    profile().SetInt(keys::Avatar, tempAvatar);
    updateAvatar(tempAvatar);
    // The menu's soldier is dressed as the new avatar at once, not on the next visit.
    for (AvatarEnable* model : world().FindObjectsOfType<AvatarEnable>()) model->UpdateAvatar();
}

void ProfileSettings::updateAvatar(int avatarNo) {
    // A name the player typed goes with the avatar; an untouched or emptied box keeps the stored
    // one, which choosing a face must not erase.
    if (nameInput && nameInput->edited && !nameInput->text.empty()) {
        profile().SetString(keys::avatarnameis, nameInput->text);
        SetText(profile_name, nameInput->text);
    }
    Ref<Image>* a = Nth(avatars, avatarNo);
    if (!a || !*a) {
        LogWarning("ProfileSettings: there is no avatar " + std::to_string(avatarNo));
        return;
    }
    (*a)->gameObject().SetActive(true);
    if (main_menu_profile_pic) main_menu_profile_pic->sprite = (*a)->sprite;
}

void ProfileSettings::OnCreateBtnClick() {
    const std::string name = nameInput ? nameInput->text : std::string();
    if (!name.empty()) {
        SetText(profile_name, name);
        profile().SetString(keys::avatarnameis, name);
    } else {
        SetText(profile_name, profile().GetString(keys::avatarnameis));  // an empty box keeps the stored name
    }
}

void ProfileSettings::DisableAnimator() {
    if (scrollAnim) scrollAnim->SetEnabled(false);
}

}  // namespace ft
