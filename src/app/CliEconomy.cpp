// `fireteam economy`: the coin table the game plays by, and how far into the story each gun
// comes within reach, for tuning the balance without playing.
#include "app/CliEconomy.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/CliOptions.h"
#include "content/GunTable.h"
#include "content/LevelTable.h"
#include "content/SurvivalScene.h"
#include "progression/economy/Economy.h"

namespace ft::app {

namespace {

struct Mission {
    int map, level;  // level index
    long long pays;
};

// The story as a player who wins every mission at the first try plays it, map after map: the
// fastest a balance can grow from missions alone. A win pays the level's bonus and its roster's
// kills; survival pays its bonus and its roster.
std::vector<Mission> StoryWalk() {
    std::vector<Mission> walk;
    for (int map : {0, 1, 2, 3}) {
        if (map == 2) {
            for (int i = 0; i < content::kSurvivalLevels; ++i)
                walk.push_back({map, i, economy::SurvivalBonus(i) + economy::kKillCoins * (i * 10 + 39)});
            continue;
        }
        for (const content::LevelSpec& l : content::StoryLevels(map))
            walk.push_back({map, l.index, economy::LevelBonus(l.index) + economy::kKillCoins * l.roster});
    }
    return walk;
}

// The first mission after which `price` is in hand, from `opening` coins; -1 if never.
int MissionsTo(const std::vector<Mission>& walk, long long opening, long long price) {
    long long coins = opening;
    if (coins >= price) return 0;
    for (size_t i = 0; i < walk.size(); ++i)
        if ((coins += walk[i].pays) >= price) return static_cast<int>(i) + 1;
    return -1;
}

}  // namespace

int RunEconomy(int argc, char** argv, int first) {
    CliOptions cli("economy", "prints the coin table the game plays by and the story missions each gun takes to afford");
    std::string error;
    if (!cli.Parse(argc, argv, first, error)) {
        std::fprintf(stderr, "fireteam economy: %s\n", error.c_str());
        return 2;
    }
    if (cli.HelpAsked()) {
        std::fputs(cli.Usage().c_str(), stdout);
        return 0;
    }
    for (const std::string& line : economy::Describe()) std::printf("%s\n", line.c_str());
    // The win rates the curve aims at, for the sweeps' coins at the target rate.
    for (int map : {0, 1, 3}) {
        std::printf("target map %d:", map);
        for (const content::LevelSpec& l : content::StoryLevels(map))
            std::printf(" %.2f", content::TargetWinRate(map, l.index));
        std::printf("\n");
    }

    const std::vector<Mission> walk = StoryWalk();
    long long total = 0;
    for (const Mission& m : walk) total += m.pays;
    // A new player opens with the calendar's first day.
    const economy::CalendarGrant* day1 = economy::CalendarGrantOf(0);
    const long long opening = day1 ? day1->coins : 0;
    std::printf("story: %zu missions pay %lld when each is won at the first try, from an opening %lld\n", walk.size(), total,
                opening);
    for (const content::GunSpec& g : content::Guns()) {
        if (g.price <= 0) continue;
        std::printf("afford gun %d %s (%d): after %d missions\n", g.number, g.name.c_str(), g.price,
                    MissionsTo(walk, opening, g.price));
    }
    std::printf("afford the whole store (%d): after %d missions of %zu\n", economy::WholeStorePrice(),
                MissionsTo(walk, opening, economy::WholeStorePrice()), walk.size());
    return 0;
}

}  // namespace ft::app
