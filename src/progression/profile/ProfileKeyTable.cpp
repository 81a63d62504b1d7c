#include "progression/profile/ProfileKeyTable.h"

#include <limits>
#include <unordered_map>

namespace ft::keys {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

ProfileKeyRule Range(int32_t min, int32_t max) { return {false, min, max}; }
ProfileKeyRule Flag() { return Range(0, 1); }
ProfileKeyRule Count() { return Range(0, kMax); }
ProfileKeyRule Text() { return {true}; }

// Levels are indices 0 to 39 (0 to 9 on the survival map); a level's unlock index never
// passes its map's last level, the victory screen's second index may stand one past it.
std::vector<KeyEntry> MakeTable() {
    return {
        // economy
        {"Coins", -1, -1, Count()},
        {"AdditionalCoins", -1, -1, Range(0, 39 * 200 + 1000)},
        // guns
        {"Gun", 1, 25, Flag()},
        {"CurrentGun", -1, -1, Range(1, 25)},
        // progress per map
        {"Env_1", -1, -1, Range(0, 39)},
        {"Env_2", -1, -1, Range(0, 39)},
        {"Env_3", -1, -1, Range(0, 9)},
        {"China", -1, -1, Range(0, 39)},
        {"Env_4", -1, -1, Range(0, 39)},
        {"UnlockedLevels", 0, 3, Range(0, 40)},
        // selection handed to the gameplay scene
        {"CurrentMap", -1, -1, Range(0, 3)},
        {"SelectedLevelID", -1, -1, Range(0, 39)},
        {"CurrentLevel", -1, -1, Range(0, 39)},
        {"GameSceneNo", -1, -1, Range(4, 10)},
        {"ApoStart", -1, -1, Flag()},
        {"FreeMode", -1, -1, Flag()},
        {"DifficulltyLevel", -1, -1, Range(0, 2)},
        // consumables and powers
        {"haveGrenade", -1, -1, Count()},
        {"SwordNo", -1, -1, Range(-1, kMax)},  // a use at 0 leaves -1: the HUD then offers a recharge
        {"ArrowNo", -1, -1, Range(-1, kMax)},
        {"SwordPower", -1, -1, Flag()},
        {"ArrowPower", -1, -1, Flag()},
        {"SelectedPower", -1, -1, Range(0, 3)},
        {"PowerPointingArrow", 0, 1, Flag()},
        {"MeelePower", -1, -1, Flag()},
        {"InjectionPref", -1, -1, Count()},
        // statistics
        {"TotalKills", -1, -1, Count()},
        {"TotalHeadshots", -1, -1, Count()},
        {"KillCount", -1, -1, Count()},
        {"HeadShotCount", -1, -1, Count()},
        {"AccuracyCount", -1, -1, Range(50, 99)},
        {"killstreak", -1, -1, Count()},
        {"FinalHeadShot", -1, -1, Flag()},
        {"Rank", 1, 40, Count()},
        {"ShowRank", -1, -1, Flag()},
        {"Mat", -1, -1, Count()},
        // rewards and gifts
        {"1stTime", -1, -1, Range(0, 2)},
        {"LastClaimed", -1, -1, Text(), true},
        {"CoinVideoAt", -1, -1, Text(), true},
        {"Reward", 1, 4, Flag()},
        {"DateInitialized", -1, -1, Text(), true},
        {"ReceivedDate", -1, -1, Text(), true},
        {"RewardGiven", 0, 99, Flag()},
        {"DailyRewardGun", -1, -1, Range(0, 2)},
        // settings and first-run flags
        {"AutoShoot", -1, -1, Flag()},
        {"Avatar", -1, -1, Count()},
        {"avatarnameis", -1, -1, Text()},
        {"IsFirstTime", -1, -1, Flag()},
        {"FirstTime", -1, -1, Range(std::numeric_limits<int32_t>::min(), kMax)},  // only its presence counts
        {"isOnceG", -1, -1, Flag()},
        {"v1.0", -1, -1, Flag()},
        {"tdmPause", -1, -1, Flag()},
        {"MenuTdm", -1, -1, Flag()},
    };
}

// The number after a family's prefix: decimal, no sign, no leading zeros.
std::optional<int> FamilyIndex(std::string_view rest) {
    if (rest.empty() || rest.size() > 4 || (rest.size() > 1 && rest[0] == '0')) return std::nullopt;
    int n = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

const std::vector<KeyEntry>& Table() {
    static const std::vector<KeyEntry> table = MakeTable();
    return table;
}

const KeyEntry* EntryOf(std::string_view key) {
    // Reads are frequent: single keys by hash, then the few families by prefix.
    static const auto singles = [] {
        std::unordered_map<std::string_view, const KeyEntry*> map;
        for (const KeyEntry& entry : Table())
            if (entry.first < 0) map.emplace(entry.name, &entry);
        return map;
    }();
    if (auto it = singles.find(key); it != singles.end()) return it->second;
    for (const KeyEntry& entry : Table()) {
        const std::string_view name = entry.name;
        if (entry.first < 0 || key.substr(0, name.size()) != name) continue;
        const std::optional<int> n = FamilyIndex(key.substr(name.size()));
        if (n && *n >= entry.first && *n <= entry.last) return &entry;
    }
    return nullptr;
}

std::optional<ProfileKeyRule> RuleOf(std::string_view key) {
    const KeyEntry* entry = EntryOf(key);
    return entry ? std::optional<ProfileKeyRule>(entry->rule) : std::nullopt;
}

std::string Describe(const KeyEntry& entry) {
    if (entry.date) return "a date and time such as 12/23/2026 18:30:00";
    if (entry.rule.text) return "a text";
    return "a whole number from " + std::to_string(entry.rule.min) + " to " + std::to_string(entry.rule.max);
}

}  // namespace ft::keys
