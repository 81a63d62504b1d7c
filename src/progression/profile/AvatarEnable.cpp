/*
 * Shows one child as the avatar by hiding the others first, then activating the one StoredAvatar
 * picks; UpdateAvatar can be called again after the saved number changes.
 */
#include "progression/profile/AvatarEnable.h"

#include "platform/store/ProfileStore.h"
#include "progression/levels/LevelSelection.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/profile/StoredAvatar.h"

namespace ft {

using namespace avatar;

void AvatarEnable::Start() { UpdateAvatar(); }

void AvatarEnable::UpdateAvatar() {
    const auto& children = gameObject().children();
    if (children.empty()) return;
    for (size_t i = 0; i + 1 < children.size(); ++i) children[i]->SetActive(false);
    // With four children and a fixed last one, avatars is 3.
    const size_t avatars = lastChildIsFixed ? children.size() - 1 : children.size();
    if (avatars == 0) return;
    children[static_cast<size_t>(StoredAvatar(*this, avatars))]->SetActive(true);
}

}  // namespace ft
