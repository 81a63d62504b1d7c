// Options of `fireteam play`, parsed and checked by the strict parser before a window opens.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayOptions.h"

namespace ft::app {

struct PlayOptions {
    struct Shot {
        double at = 0;  // seconds of play
        std::string path;
        bool taken = false;
    };
    // What is played: the match named (or the game from the consent screen), the seed, the profile, the ads.
    AutoplayOptions game;
    bool straightIn = false;  // a match was named: the screens are passed for the player
    int width = 1280, height = 720;
    int frames = 0;  // 0: until the window closes
    int drawEvery = 1;
    std::string script;
    bool quitAtEnd = false;  // with a script: close the window after its last line
    std::string pictures;  // with a script: the folder its screenshot lines write into
    std::string record;  // a replay file to write
    bool seedGiven = false;
    bool watch = false;  // the autopilot plays, a person watches (and may take over)
    int watchSpeed = 1;  // 0 half, 1 normal, 2 double, 3 four times
    int watchView = 0;  // 0 the autopilot's eyes, 1 a spectator's camera
    std::vector<Shot> shots;
    bool help = false;
};

// Parses argv[first..]; on failure returns nullopt and sets `error` to one line naming the
// problem and what is accepted. Options play cannot honour (--levels, --max-seconds, ...) are
// refused as unknown.
std::optional<PlayOptions> ParsePlayOptions(int argc, char** argv, int first, std::string& error);

std::string PlayUsage();

}  // namespace ft::app
