#include "progression/profile/AvatarEnable.h"

#include "platform/store/ProfileStore.h"
#include "progression/levels/LevelSelection.h"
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

}  // namespace

void AvatarEnable::Start() { UpdateAvatar(); }

void AvatarEnable::UpdateAvatar() {
    const auto& children = gameObject().children();
    if (children.empty()) return;
    for (size_t i = 0; i + 1 < children.size(); ++i) children[i]->SetActive(false);
    const size_t avatars = lastChildIsFixed ? children.size() - 1 : children.size();
    if (avatars == 0) return;
    children[static_cast<size_t>(StoredAvatar(*this, avatars))]->SetActive(true);
}

}  // namespace ft
