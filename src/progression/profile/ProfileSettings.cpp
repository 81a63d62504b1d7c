#include "progression/profile/ProfileSettings.h"

#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "progression/levels/LevelSelection.h"
#include "progression/profile/AvatarEnable.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {

// The stored avatar number, or 0 (logged) when it names no avatar of a list of `count`.
int StoredAvatar(const Component& c, size_t count) {
    const int avatar = c.profile().GetInt(keys::Avatar);
    if (avatar >= 0 && static_cast<size_t>(avatar) < count) return avatar;
    if (count > 0)
        c.LogWarning("\"Avatar\" holds " + std::to_string(avatar) + ", outside 0 to " + std::to_string(count - 1) +
                     "; showing avatar 0");
    return 0;
}
template <class T> T* Nth(std::vector<T>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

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
