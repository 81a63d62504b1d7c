/*
 * Copies three saved counters into their labels once, at Start; the panel does not follow later
 * changes to the profile.
 */
#include "progression/profile/PlayerStats.h"

#include "platform/store/ProfileStore.h"
#include "progression/levels/LevelSelection.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void PlayerStats::Start() {
    SetText(headshot, profile().GetInt(keys::HeadShotCount));
    SetText(kills, profile().GetInt(keys::KillCount));
    SetText(accurarcy, std::to_string(profile().GetInt(keys::AccuracyCount)) + "%");
}

}  // namespace ft
