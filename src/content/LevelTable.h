// Every level of every story map, in one place: the roster it fields, its time limit, the
// soldier kinds of its waves, the crates and reward screens that follow a win, and the briefing
// typed on screen. Levels grow harder with their index: longer rosters, armoured and elite
// kinds mixed in, a tighter clock per enemy. The scenes read their rows from here.
#pragma once
#include <string>
#include <vector>

namespace ft::content {

inline constexpr int kStoryLevels = 40;  // per story map (0, 1 and 3)
inline constexpr int kFreeModeMap = 4;  // the free-mode tab's map number

struct LevelSpec {
    int index = 0;
    float timeLimit = 300;  // seconds
    std::string missionText;
    int roster = 0;  // the most enemies the spawner fields at this level
    float playerHealth = 3000;  // both health pairs of the mission: the player's armour
    std::vector<std::string> soldiers = {"Rifleman"};  // kinds the spawner's normal roster draws from
    float skill = 0.1f;  // the riflemen's skill (0 raw .. 1 veteran); armour and the elite a little more
    bool airDrop = false;  // a crate of guns lands on the field
    int supplyCrate = -1;  // the win screen's crate: 0 grenades, 1 health kits; -1 none
    bool itemReward = false;  // the grenade reward screen after the win
    bool weaponReward = false;  // the weapon reward screen after the win (its own table names the gun)
};

// Rows of a story map (0, 1 or 3), indices 0 to 39; empty for any other map.
const std::vector<LevelSpec>& StoryLevels(int map);
const std::vector<LevelSpec>& WarZoneLevels();  // map 0
// The row of a level, or null when the map has no such level.
const LevelSpec* StoryLevel(int map, int levelIndex);

// The map's name as the level screen and the analytics names have it ("War Zone", "Arabian
// City", "Survival", "China Town", "Free Mode"); empty for an unknown map.
std::string MapName(int map);
// The gameplay scene that plays a level of a story map: map 0 moves to its second environment
// at level index 14. Empty for a map without story levels.
std::string StoryScene(int map, int levelIndex);

// The share of tries a steady, fair player should win at a level of a story map: about 97 in
// 100 at the first level, falling evenly to 45 in 100 at the last (42 on Arabian City, 40 on
// China Town). The level table's armour is tuned against it with the autopilot.
float TargetWinRate(int map, int levelIndex);

// How skilled a soldier of `kind` is at this level.
float KindSkill(const LevelSpec& level, const std::string& kind);

// The story roster: (L + 1) x 1.5 + 4, capped where the spawner starts drawing 30 to 39.
int StoryRosterCap(int levelIndex);

}  // namespace ft::content
