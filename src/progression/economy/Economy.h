// The game's coins in one table: what each mode pays, what a deathmatch costs to enter, what
// the store asks for each gun and what the daily rewards give. Every match, screen and scene
// reads its numbers here, so the balance between the modes can be read (and tuned) in one place;
// `fireteam economy` prints it.
#pragma once
#include <string>
#include <vector>

namespace ft::economy {

// A won story mission's bonus ("AdditionalCoins"): it grows with the level. Only the first win
// of a level pays it (the newest unlocked level, or the map's last); a replay pays its kills.
constexpr int kLevelBonusBase = 1000;
constexpr int kLevelBonusPerLevel = 200;
constexpr int LevelBonus(int levelIndex) { return levelIndex * kLevelBonusPerLevel + kLevelBonusBase; }

// What a kill is worth in a match's reward. Story and survival pay each kill as it falls, won or
// lost; a deathmatch counts them as its kill score and pays its prize instead.
constexpr int kKillCoins = 100;
constexpr int kBossKillCoins = 1000;
// A soldier outside a level's roster pays his coins at once.
constexpr int kRosterlessKillCoins = 100;
// Free mode pays each kill as it falls. It has no win, no fee and no end but death, so a kill
// there pays less than one in a mission: otherwise the endless field out-earns the story.
constexpr int kFreeModeKillCoins = 80;

// Survival: a run that brought the enemies down to `kSurvivalBonusMostLeft` or fewer.
constexpr int kSurvivalBonusBase = 3500;
constexpr int kSurvivalBonusPerLevel = 500;
constexpr int kSurvivalBonusMostLeft = 12;
constexpr int SurvivalBonus(int levelIndex) { return levelIndex * kSurvivalBonusPerLevel + kSurvivalBonusBase; }

// Team deathmatch by difficulty (0 easy, 1 medium, 2 hard): the entry fee, the win's prize, and
// the bonus the win panel's Continue pays for seeing the match through. A lost match pays
// nothing, so the fee is the stake. Hard's finishing bonus is 8000, not 5000: a hard match is
// won about six times in ten against medium's nine or ten, and at 5000 it paid less a minute
// than medium, so its risk bought nothing.
struct Deathmatch {
    const char* name;
    int fee;
    int prize;
    int finishBonus;
};
constexpr Deathmatch kDeathmatch[3] = {{"Easy", 1000, 3000, 1000}, {"Medium", 1500, 5000, 3000}, {"Hard", 2000, 8000, 8000}};
// The terms of a difficulty; out-of-range numbers read as easy.
const Deathmatch& DeathmatchTerms(int difficulty);

// A watched coin video, at most once every `kVideoCoinsWaitMinutes`: a video is a few seconds,
// and without a wait the button would pay more a minute than any match.
constexpr int kVideoCoins = 1000;
constexpr int kVideoCoinsWaitMinutes = 30;

// The store's price of gun `number` (1 to 25); 0 for a gun that is only ever given.
int GunPrice(int number);
// Every gun on sale, bought one after another.
int WholeStorePrice();

// The 30-day calendar: what each rewarded day grants (days not listed grant nothing).
struct CalendarGrant {
    int day;  // 0-based
    const char* heading;
    int coins = 0;
    int grenades = 0;
    int gun = 0;  // a gun made owned
    bool allGuns = false;
};
const std::vector<CalendarGrant>& CalendarGrants();
const CalendarGrant* CalendarGrantOf(int day);
// The daily-rewards screen: the coins of a claimed day (1-based); 0 for the days that pay in kind.
int DailyScreenCoins(int day);

// The whole table as lines of text, for `fireteam economy` and the sweeps' sums.
std::vector<std::string> Describe();

}  // namespace ft::economy
