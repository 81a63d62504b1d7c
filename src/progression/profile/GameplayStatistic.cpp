#include "progression/profile/GameplayStatistic.h"

#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void GameplayStatistic::Start() {
    ProfileStore& p = profile();
    if (p.GetInt(keys::ProfileVersion) != 0 && !isReset) return;
    // "Env_3" (the survival map) keeps its progress on purpose.
    p.SetInt(keys::Env_1, 0);
    p.SetInt(keys::Env_2, 0);
    p.SetInt(keys::China, 0);
    p.SetInt(keys::SelectedLevelID, 0);
    p.SetInt(keys::haveGrenade, 3);
    p.SetInt(keys::ProfileVersion, 1);
}

}  // namespace ft
