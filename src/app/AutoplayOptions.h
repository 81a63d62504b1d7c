// Options of `fireteam autoplay`, parsed and checked before anything is written.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace ft::app {

struct AutoplayOptions {
    int map = 0;
    int level = 1;  // the number shown to the player (index + 1)
    uint64_t seed = 1;
    std::string profile;  // empty: the user's data directory; ":memory:" for none
    float maxSeconds = 1800.0f;  // simulated seconds before giving up
    bool quiet = false;
    bool help = false;
    int tdm = -1;  // team-deathmatch difficulty 0 easy, 1 medium, 2 hard; -1 plays a level
    bool free = false;  // free mode, until the player falls or --max-seconds pass
    int coins = -1;  // a profile with no coins yet starts with this many (tests); -1 leaves it
    // The simulated ads SDK's settings, to see the game under ad failures.
    float adFill = 1.0f;  // share of ad loads that fill
    float adDelay = 0.5f;  // real seconds an ad load takes
    bool adFail = false;  // every ad load fails
    bool adClosedEarly = false;  // shown videos are closed before their reward
    float adSeconds = 5.0f;  // real seconds a shown ad covers the screen
    // The whole game from first launch (no match named by --map, --level or --tdm, or --levels given).
    bool wholeGame = false;
    int levels = 5;  // story missions before the team deathmatch
    float freeSeconds = 60.0f;  // simulated seconds of free mode
};

// Parses argv[first..]; on failure returns nullopt and sets `error` to a one-line message
// naming the problem and the accepted values.
std::optional<AutoplayOptions> ParseAutoplayOptions(int argc, char** argv, int first, std::string& error);

// The levels of a map: 40 on the story maps 0, 1 and 3, ten survival levels on map 2; 0 for
// any other number.
int PlayableLevels(int map);

std::string AutoplayUsage();

}  // namespace ft::app
