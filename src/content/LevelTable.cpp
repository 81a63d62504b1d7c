#include "content/LevelTable.h"

#include <algorithm>

namespace ft::content {

namespace {

// Map 0's first environment: one briefing per level.
const char* const kYardBriefs[] = {
    "Enemy scouts have crossed the river. Clear the depot.",
    "A patrol is holding the fuel yard. Push them out.",
    "Secure the radio mast before they call in support.",
    "Hostiles dug in around the warehouses. Flush them out.",
    "Hold the crossing until every attacker is down.",
    "Their officers are in the compound. Nobody leaves.",
    "Take back the supply line. Expect heavier resistance.",
    "Night raid on the motor pool. Keep moving.",
    "The enemy is regrouping at the barracks. Break them.",
    "Clear the rail yard for the convoy.",
    "Reinforcements inbound. Thin them out before they land.",
    "Sweep the ruins street by street.",
    "Their last company holds the depot. End this.",
    "Final push before the second front opens. Leave no one standing.",
};

// Later levels: a place on the map, then what waits there by tier of ten levels.
const std::vector<std::string> kOutskirtsPlaces = {
    "The second front: the town's edge.",
    "They hold the shelled houses.",
    "The depot roof is theirs.",
    "The convoy wrecks are their cover.",
    "The office block watches the road.",
    "Ruins on both flanks.",
    "Their snipers own the rooftops.",
    "The north road is cut.",
    "Retake the depot yard.",
    "They are moving through the ruins.",
    "Hold the crossroads.",
    "Clear the office block floor by floor.",
    "The last stand at the town's edge.",
};
const std::vector<std::string> kCityPlaces = {
    "The old town's market street.",     "Patrols in the alleys.",
    "The west courtyard hides a squad.", "Gunmen on the flat roofs.",
    "The fountain court is theirs.",     "The east courtyard is fortified.",
    "They hold the houses by the well.", "Sweep the market stalls.",
    "The huts at the south gate.",       "The whole quarter is crawling with them.",
};
const std::vector<std::string> kChinaPlaces = {
    "The night market is quiet. Too quiet.", "Gangs in the shophouse alleys.",
    "The market square is theirs.",          "They hold the temple gate.",
    "Gunmen on the shophouse roofs.",        "The temple terrace is fortified.",
    "The back alleys behind the temple.",    "Clear the market stalls.",
    "The lane between the blocks.",          "The temple hall is their last stronghold.",
};
const char* const kThreats[] = {
    "Riflemen only. Clear them out.",
    "Armoured squads are mixed in. Aim for the head.",
    "Armour and elite fighters together. Watch every corner.",
    "Their best units. Nobody gets out alive.",
};

// Kinds of the normal roster by tier; map 0 swaps in its own rosters from level index 14.
std::vector<std::string> KindsFor(int map, int i) {
    if (map == 0 || i < 10) return {"Rifleman"};
    if (i < 20) return {"Rifleman", "Rifleman", "Swat"};
    if (i < 30) return {"Rifleman", "Swat", "Swat", "DeathSparrow"};
    return {"Swat", "DeathSparrow", "DeathSparrow"};
}

// The player's armour at every level of each story map (War Zone, Arabian City, China Town),
// set with the autopilot's sweeps (scripts/sweep.py, seeds 1-10) against TargetWinRate: a line
// within each stretch of like levels (War Zone's yard and outskirts, the roster's jump to 39 at
// level 18, each tier's new kinds), a little less at a tier's first level and a little more at
// its last, so that no tier's first level plays easier than the last one's end.
// clang-format off
constexpr float kArmour[3][kStoryLevels] = {
    {
        1400, 1500, 1700, 1900, 2200, 2400, 2700, 3000, 3400, 4000,
        4000, 4800, 5400, 6000, 38300, 39300, 40300, 59500, 59800, 63800,
        57000, 60900, 61300, 61700, 62100, 62400, 62800, 63200, 63600, 77900,
        70800, 77200, 79100, 81100, 83100, 85100, 87200, 89400, 91600, 93900,
    },
    {
        2100, 2300, 2600, 2900, 3200, 3500, 3900, 4300, 4700, 5500,
        10000, 11300, 12700, 14100, 15800, 17600, 19700, 25200, 28800, 33600,
        47100, 49500, 48900, 48300, 47700, 47100, 46500, 45900, 45400, 50000,
        66000, 77800, 79100, 80400, 81700, 83100, 84500, 85900, 87300, 88800,
    },
    {
        3600, 3600, 3700, 3700, 3700, 3800, 3800, 3800, 3900, 4400,
        6600, 8600, 9500, 10600, 11800, 13100, 14500, 17800, 20200, 24400,
        33400, 35800, 36100, 36400, 36600, 36900, 37200, 37500, 37800, 40400,
        47600, 48000, 48200, 48400, 48600, 48800, 49000, 49200, 49400, 47100,
    },
};
// clang-format on

float FieldArmour(int map, int i) {
    const int row = map == 0 ? 0 : map == 1 ? 1 : 2;
    return kArmour[row][std::clamp(i, 0, kStoryLevels - 1)];
}

std::vector<LevelSpec> MakeLevels(int map) {
    const std::vector<std::string>& places = map == 1 ? kCityPlaces : map == 3 ? kChinaPlaces : kOutskirtsPlaces;
    std::vector<LevelSpec> levels;
    for (int i = 0; i < kStoryLevels; ++i) {
        LevelSpec l;
        l.index = i;
        l.roster = StoryRosterCap(i);
        // Waves of two arrive a few seconds apart: time for the opening wait and about 25 s per
        // enemy at first, 18 s by level 20 and 15.5 s by the last, where a slow fight runs out of time.
        const float fi = static_cast<float>(i);
        const float perEnemy = i < 19 ? 25.0f - 7.0f * fi / 19.0f : 18.0f - 2.5f * (fi - 19.0f) / 20.0f;
        l.timeLimit = 60.0f + perEnemy * static_cast<float>(l.roster);
        if (map == 0 && i < 14)
            l.missionText = kYardBriefs[i];
        else
            l.missionText = places[static_cast<size_t>(i) % places.size()] + " " + kThreats[i / 10];
        l.soldiers = KindsFor(map, i);
        l.playerHealth = FieldArmour(map, i);
        // Green conscripts at first; seasoned by the tenth level, then slowly veterans over the
        // long levels, where the roster and the elite kinds carry the climb.
        l.skill = i <= 9 ? 0.1f + 0.05f * static_cast<float>(i) : 0.55f + 0.006f * static_cast<float>(i - 9);
        l.airDrop = i % 4 == 3 && i < kStoryLevels - 1;  // every fourth level drops a crate of guns; the finale none
        // A supply crate after every odd level at first, every fourth from the second environment on.
        if (i < 14 ? i % 2 == 1 : i % 4 == 1 || i == kStoryLevels - 1)
            l.supplyCrate = i == 13 || i == kStoryLevels - 1 ? 1 : (i / 2) % 2;  // health kits to end each environment
        l.itemReward = i % 10 == 6;
        l.weaponReward = i == 2 || i == 8 || i == 23 || i == 28;  // the weapon screen's own four
        levels.push_back(std::move(l));
    }
    return levels;
}

}  // namespace

float TargetWinRate(int map, int levelIndex) {
    const float t = static_cast<float>(std::clamp(levelIndex, 0, kStoryLevels - 1)) / (kStoryLevels - 1);
    const float last = map == 1 ? 0.42f : map == 3 ? 0.40f : 0.45f;  // the maps end a little apart
    return 0.97f - (0.97f - last) * t;
}

float KindSkill(const LevelSpec& level, const std::string& kind) {
    const float bonus = kind == "Rifleman" ? 0.0f : kind == "Swat" ? 0.05f : 0.1f;
    return std::min(1.0f, level.skill + bonus);
}

int StoryRosterCap(int levelIndex) {
    const int n = static_cast<int>(static_cast<float>(std::max(0, levelIndex) + 1) * 1.5f + 4);
    return n > 30 ? 39 : n;
}

const std::vector<LevelSpec>& StoryLevels(int map) {
    static const std::vector<LevelSpec> warZone = MakeLevels(0), city = MakeLevels(1), china = MakeLevels(3), none;
    switch (map) {
        case 0: return warZone;
        case 1: return city;
        case 3: return china;
        default: return none;
    }
}

const std::vector<LevelSpec>& WarZoneLevels() { return StoryLevels(0); }

const LevelSpec* StoryLevel(int map, int levelIndex) {
    const auto& rows = StoryLevels(map);
    return levelIndex >= 0 && levelIndex < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(levelIndex)] : nullptr;
}

std::string MapName(int map) {
    static const char* const kNames[] = {"War Zone", "Arabian City", "Survival", "China Town", "Free Mode"};
    return map >= 0 && map <= kFreeModeMap ? kNames[map] : "";
}

std::string StoryScene(int map, int levelIndex) {
    switch (map) {
        case 0: return levelIndex >= 14 ? "GamePlayLevelBased4" : "GamePlayLevelBased";
        case 1: return "GamePlayLevelBased1";
        case 3: return "GamePlayLevelBased3";
        default: return "";
    }
}

}  // namespace ft::content
