#include "combat/weapons/autoFire.h"

#include "combat/weapons/AutoShoot.h"
#include "platform/engine/GameObject.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void autoFire::ShowState(bool isOn) {
    if (auto* image = GetComponent<Image>()) image->sprite = isOn ? on : off;
}

void autoFire::OnAutoFire() {
    AutoShoot::ToggleSaved(profile());
    // A value the toggle does not know keeps the picture it had.
    const int now = profile().GetInt(keys::AutoShoot);
    if (now == 1)
        ShowState(true);
    else if (now == 0)
        ShowState(false);
}

void autoFire::OnEnable() { ShowState(profile().GetInt(keys::AutoShoot) != 0); }

}  // namespace ft
