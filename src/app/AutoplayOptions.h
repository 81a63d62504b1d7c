// Options of `fireteam autoplay`, parsed and checked before anything is written.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace ft::app {

struct AutoplayOptions {
    int map = 0;
    int level = 1;                // the number shown to the player (index + 1)
    uint64_t seed = 1;
    std::string profile;          // empty: the user's data directory; ":memory:" for none
    float maxSeconds = 1800.0f;   // simulated seconds before giving up
    bool quiet = false;
    bool help = false;
};

// Parses argv[first..]; on failure returns nullopt and sets `error` to a one-line message
// naming the problem and the accepted values.
std::optional<AutoplayOptions> ParseAutoplayOptions(int argc, char** argv, int first, std::string& error);

// The maps and levels the program can play today.
constexpr int kPlayableMap = 0;
constexpr int kPlayableLevels = 14;

const char* AutoplayUsage();

}  // namespace ft::app
