#include "progression/rewards/rewardweapon.h"

#include <string>

#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void rewardweapon::OnEnable() { said_ = false; }

void rewardweapon::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    const int gun = gm->levelNo >= 20 ? 19 : 18;
    // Written only when it changes: this runs every frame, and every write costs a save at frame end.
    if (profile().GetInt(keys::Gun(gun)) != 1) profile().SetInt(keys::Gun(gun), 1);
    if (profile().GetInt(keys::CurrentGun) != gun) profile().SetInt(keys::CurrentGun, gun);
    if (!said_) LogError(gun == 19 ? "GunOn1111" : "GunOn");  // once a showing, not every frame
    said_ = true;
}

}  // namespace ft
