#include "progression/economy/Economy.h"

#include <iterator>

namespace ft::economy {

namespace {
// Store prices by gun number (index 0 is no gun; 0 = never sold, only given). The first rifle
// comes after a couple of missions; each step up costs about what the next few missions pay,
// so every purchase is a choice between a gun now and a better one later; the whole store
// together takes about what the story pays in all.
constexpr int kPrices[26] = {
    0,
    0,  // 1 M9 Service Pistol (the backup gun)
    0,  // 2 UMP Compact
    0,  // 3 AK Assault Rifle (the starter)
    3000,  // 4 M4 Carbine
    6000,  // 5 Vector SMG
    9000,  // 6 SPAS Shotgun
    14000,  // 7 SCAR Battle Rifle (also the first timed gift)
    18000,  // 8 G36 Rifle (also a mission's reward)
    22000,  // 9 Desert Hawk
    28000,  // 10 AUG Bullpup (also the War Zone milestone)
    34000,  // 11 P90 Defender
    42000,  // 12 Dragunov Marksman
    50000,  // 13 FAMAS Storm
    58000,  // 14 MP5 Tactical (also the second timed gift)
    70000,  // 15 M249 SAW
    82000,  // 16 AWM Sniper
    95000,  // 17 Golden AK
    105000,  // 18 Kriss Elite
    120000,  // 19 Barrett Heavy (also a late mission's reward)
    140000,  // 20 Minigun (also a late mission's reward)
    0,  // 21 Combat Knife
    0,  // 22 Glock Auto
    0,  // 23 Uzi
    0,  // 24 Frag Launcher
    110000,  // 25 Tactical Crossbow
};

// Day 30 gives the one gun no mission or video gives, not the whole store: the calendar counts
// days since the first start, so every gun on day 30 would make the store pointless for anyone
// who opens the game a month later.
const std::vector<CalendarGrant> kCalendar = {
    {0, "Day 1 reward", 1500},     {1, "Day 2 reward", 0, 4},       {2, "Day 3 reward", 1000, 4},
    {3, "Day 4 reward", 0, 10},    {4, "Day 5 reward", 0, 20},      {5, "Day 6 reward", 5000, 8},
    {6, "Day 7 reward", 0, 0, 17}, {14, "Day 15 reward", 0, 0, 20}, {29, "Day 30 reward", 0, 0, 25},
};
}  // namespace

const Deathmatch& DeathmatchTerms(int difficulty) { return kDeathmatch[difficulty >= 0 && difficulty < 3 ? difficulty : 0]; }

int GunPrice(int number) { return number >= 0 && number < static_cast<int>(std::size(kPrices)) ? kPrices[number] : 0; }

int WholeStorePrice() {
    int sum = 0;
    for (int p : kPrices) sum += p;
    return sum;
}

const std::vector<CalendarGrant>& CalendarGrants() { return kCalendar; }

const CalendarGrant* CalendarGrantOf(int day) {
    for (const auto& g : kCalendar)
        if (g.day == day) return &g;
    return nullptr;
}

int DailyScreenCoins(int day) {
    switch (day) {
        case 1: return 500;
        case 2: return 800;
        case 3: return 900;
        case 5: return 1000;
        case 6: return 1500;
        default: return day >= 8 && day <= 30 ? 1500 : 0;
    }
}

std::vector<std::string> Describe() {
    std::vector<std::string> out;
    auto line = [&](const std::string& s) { out.push_back(s); };
    auto n = [](int v) { return std::to_string(v); };
    line("level bonus " + n(kLevelBonusBase) + " + " + n(kLevelBonusPerLevel) + " a level index");
    line("kill " + n(kKillCoins) + ", boss " + n(kBossKillCoins) + ", rosterless kill " + n(kRosterlessKillCoins) +
         ", free mode kill " + n(kFreeModeKillCoins));
    line("survival bonus " + n(kSurvivalBonusBase) + " + " + n(kSurvivalBonusPerLevel) + " a level index, at most " +
         n(kSurvivalBonusMostLeft) + " enemies left");
    for (int d = 0; d < 3; ++d) {
        const Deathmatch& t = kDeathmatch[d];
        line("deathmatch " + std::string(t.name) + " fee " + n(t.fee) + " prize " + n(t.prize) + " finish " + n(t.finishBonus));
    }
    line("video " + n(kVideoCoins) + " every " + n(kVideoCoinsWaitMinutes) + " minutes");
    for (int g = 1; g < static_cast<int>(std::size(kPrices)); ++g)
        if (kPrices[g] > 0) line("gun " + n(g) + " price " + n(kPrices[g]));
    line("whole store " + n(WholeStorePrice()));
    for (const auto& c : kCalendar)
        if (c.coins) line("calendar day " + n(c.day + 1) + " coins " + n(c.coins));
    // Runs of days that pay the same are one line: "daily days 8-30 coins 1500".
    for (int d = 1; d <= 30;) {
        const int c = DailyScreenCoins(d);
        int last = d;
        while (last < 30 && DailyScreenCoins(last + 1) == c) ++last;
        if (c) line((last > d ? "daily days " + n(d) + "-" + n(last) : "daily day " + n(d)) + " coins " + n(c));
        d = last + 1;
    }
    return out;
}

}  // namespace ft::economy
