// What a mission says and shows around the fighting, chosen once here: the commander's voice
// lines, which levels bring up which tutorial panel, the gift's waits, the shots of the cut scene
// that opens map 0's second environment, and the timings of the opening and the victory dance.
#pragma once
#include <string>
#include <vector>

namespace ft::content {

struct VoiceLine {
    const char* clip;
    float seconds;
};

// The controller's voice-over pools: one is drawn at random for each moment.
struct VoicePools {
    std::vector<VoiceLine> atStart, atGrenade, atSurprise, atReload, atEnemyDie;
};
const VoicePools& MissionVoices();

// Level indices (of the map) on which each tutorial panel comes up, 20 s into play. They follow
// what the level brings: the arrow on the level that unlocks it, SWAT troops from index 14,
// drones from 29, the sword on the level that unlocks it.
struct TutorialPanelLevels {
    std::vector<int> cover, gold, arrow, sword, newEnemy, deathSparrow;
};
const TutorialPanelLevels& TutorialLevels();

// Minutes before the first gift (from the first sighting) and the second (from the first claim).
const std::vector<int>& GiftWaitMinutes();

struct CutSceneShot {
    const char* name;
    const char* caption;
    float seconds;  // real time: the shot plays on through a pause
};
// The three shots that open map 0's level index 14, where the second environment begins.
const std::vector<CutSceneShot>& NewEnvironmentShots();
inline constexpr int kNewEnvironmentMap = 0;
inline constexpr int kNewEnvironmentLevel = 14;

// Map 0's level indices whose win screen also hands out a bonus gun (the gun is the reward
// object's own choice, by how far the player has come).
const std::vector<int>& BonusGunLevels();

inline constexpr float kIntroFadeSeconds = 2.0f;  // the intro shot's fade, as long as the controller holds it
inline constexpr float kVictoryDanceSeconds = 4.0f;  // real time, before the victory band

}  // namespace ft::content
