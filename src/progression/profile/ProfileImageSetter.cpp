/*
 * Reads the avatar and name afresh at every enable, so a change saved elsewhere shows the next
 * time the object is enabled.
 */
#include "progression/profile/ProfileImageSetter.h"

#include "platform/store/ProfileStore.h"
#include "progression/levels/LevelSelection.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/profile/StoredAvatar.h"

namespace ft {

using namespace avatar;

namespace {

constexpr const char* kDefaultName = "player1213";
}  // namespace

void ProfileImageSetter::OnEnable() {
    if (Sprite* s = Nth(profile_pics, StoredAvatar(*this, profile_pics.size())); s && profile_pic) profile_pic->sprite = *s;
    if (!avatar_name) return;
    const std::string name = profile().GetString(keys::avatarnameis);
    // The default is only displayed; the stored name stays empty.
    avatar_name->text = name.empty() ? kDefaultName : name;
}

}  // namespace ft
