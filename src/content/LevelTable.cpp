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

// Enemy fire grows to its cap by level index 13 and the roster to 30 and more by 17, then armour
// and elite kinds take over; the player's armour keeps a long level winnable for a steady
// player while each level stays a little harder than the last.
float Armour(int i) {
    // The yard's last levels keep a gentle slope, so its finale is a real test; the steep climb
    // starts with the elite rosters of the second environment.
    if (i <= 9) return 3000.0f + 500.0f * static_cast<float>(i);
    if (i <= 13) return 7500.0f + 1100.0f * static_cast<float>(i - 9);
    if (i <= 19) return 11900.0f + 4016.0f * static_cast<float>(i - 13);
    if (i <= 29) return 37000.0f + 1500.0f * static_cast<float>(i - 19);
    return 52000.0f + 400.0f * static_cast<float>(i - 29);
}

// Map 0's first environment: its own armour by level, so that its curve is tuned on its own.
// The last levels' rosters outgrow the armour of the common slope; these keep each level only a
// little harder than the one before.
constexpr float kYardArmour[] = {3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500, 7000, 7500, 8750, 10400, 11900, 12900};

// Each battlefield asks its own share of that armour, by tier of ten levels: the town edge
// fields only armoured and elite rosters, the city's street and China Town's alleys and temple
// yard each fight differently. Set so each tier on each map plays a clear step harder than the last.
float FieldArmour(int map, int i) {
    static const float kTownEdge[] = {1.0f, 1.95f, 1.58f, 1.28f};  // from level index 14
    static const float kCity[] = {1.2f, 1.2f, 1.06f, 1.12f};
    static const float kChina[] = {1.1f, 0.95f, 0.93f, 1.04f};
    const size_t tier = static_cast<size_t>(std::clamp(i / 10, 0, 3));
    switch (map) {
        case 0: return i >= 14 ? kTownEdge[tier] : 1.0f;
        case 1: return kCity[tier];
        case 3: return kChina[tier];
        default: return 1.0f;
    }
}

std::vector<LevelSpec> MakeLevels(int map) {
    const std::vector<std::string>& places = map == 1 ? kCityPlaces : map == 3 ? kChinaPlaces : kOutskirtsPlaces;
    std::vector<LevelSpec> levels;
    for (int i = 0; i < kStoryLevels; ++i) {
        LevelSpec l;
        l.index = i;
        l.roster = StoryRosterCap(i);
        // Waves of two arrive a few seconds apart: time for the opening wait and about 25 s per
        // enemy at first, tightening to 21 s by the last level.
        const float perEnemy = 25.0f - 4.0f * static_cast<float>(i) / (kStoryLevels - 1);
        l.timeLimit = 60.0f + perEnemy * static_cast<float>(l.roster);
        if (map == 0 && i < 14)
            l.missionText = kYardBriefs[i];
        else
            l.missionText = places[static_cast<size_t>(i) % places.size()] + " " + kThreats[i / 10];
        l.soldiers = KindsFor(map, i);
        l.playerHealth = map == 0 && i < 14 ? kYardArmour[i] : Armour(i) * FieldArmour(map, i);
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
