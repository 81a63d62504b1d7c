#include "content/SequenceTable.h"

namespace ft::content {

const VoicePools& MissionVoices() {
    // One pool a line.
    // clang-format off
    static const VoicePools pools{
        {{"vo_move_out", 2.0f}, {"vo_lock_and_load", 2.0f}},
        {{"vo_grenade_out", 1.2f}, {"vo_fire_in_the_hole", 1.4f}},
        {{"vo_contact", 1.2f}, {"vo_whoa_that_was_close", 1.5f}},
        {{"vo_reloading", 1.0f}, {"vo_cover_me", 1.0f}},
        {{"vo_tango_down", 1.0f}, {"vo_got_him", 1.0f}},
    };
    // clang-format on
    return pools;
}

const TutorialPanelLevels& TutorialLevels() {
    static const TutorialPanelLevels levels{{0}, {2}, {6}, {34}, {14}, {29}};
    return levels;
}

const std::vector<int>& GiftWaitMinutes() {
    static const std::vector<int> waits{60, 1440};  // an hour for the first gun, a day more for the second
    return waits;
}

const std::vector<int>& BonusGunLevels() {
    static const std::vector<int> levels{19, 20};
    return levels;
}

// The level holds its first wave back 80 s while this plays: long shots, then time to walk
// the new ground before contact.
const std::vector<CutSceneShot>& NewEnvironmentShots() {
    static const std::vector<CutSceneShot> shots{
        {"ShotApproach", "Dawn. The convoy reaches the edge of the old town.", 10.0f},
        {"ShotRooftops", "Their SWAT units hold the rooftops and the market square.", 10.0f},
        {"ShotSquad", "Second front. Move in and take the town back.", 12.0f},
    };
    return shots;
}

}  // namespace ft::content
