// Per-level data of map 0's first environment (level indices 0 to 13): time limits and the
// briefing typed on screen. Time limits leave room for the waves' arrival delays and a few
// misses, but not for hiding at the spawn.
#pragma once
#include <string>
#include <vector>

namespace ft::content {

struct LevelSpec {
    int index = 0;
    float timeLimit = 300;  // seconds
    std::string missionText;
};

const std::vector<LevelSpec>& WarZoneLevels();  // indices 0..13
constexpr int kWarZoneLevelsBuilt = 14;

}  // namespace ft::content
