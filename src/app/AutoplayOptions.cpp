#include "app/AutoplayOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ft::app {

namespace {
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || !end || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

int PlayableLevels(int map) {
    switch (map) {
        case 0: return 14;
        case 2: return 10;
        default: return 0;
    }
}

const char* AutoplayUsage() {
    return "usage: fireteam autoplay [--map 0|2] [--level N] [--tdm easy|medium|hard] [--seed N] "
           "[--profile PATH|:memory:] [--coins N] [--max-seconds S] [--quiet]\n"
           "  plays one match headless at 1/60 s with the autopilot as the player\n"
           "  --map N          map number (0 War Zone, 2 Survival; the other maps are not built yet)\n"
           "  --level N        level as shown to the player: 1 to 14 on map 0, 1 to 10 on map 2 (must be unlocked)\n"
           "  --tdm D          a team deathmatch at difficulty easy, medium or hard (pays its entry fee)\n"
           "  --coins N        a profile without coins yet starts with N (0 to 1000000), e.g. to pay the fee\n"
           "  --seed N         random seed, a whole number 0 to 18446744073709551615 (default 1)\n"
           "  --profile PATH   saved profile file (default: the user's data directory); :memory: keeps nothing\n"
           "  --max-seconds S  simulated seconds before giving up (default 1800)\n"
           "  --quiet          print only the result and the last line\n";
}

std::optional<AutoplayOptions> ParseAutoplayOptions(int argc, char** argv, int first, std::string& error) {
    AutoplayOptions o;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = a + " needs a value (" + what + ")";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        long long v = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--map") {
            auto s = value("0");
            if (!s) return std::nullopt;
            if (!ParseInt(*s, 0, 3, v)) {
                error = "--map '" + *s + "' is not a map number (accepted: 0, 2)";
                return std::nullopt;
            }
            if (PlayableLevels(static_cast<int>(v)) == 0) {
                error = "map " + *s + " is not built yet (accepted: --map 0, --map 2)";
                return std::nullopt;
            }
            o.map = static_cast<int>(v);
        } else if (a == "--level") {
            auto s = value("a level number");
            if (!s) return std::nullopt;
            if (!ParseInt(*s, 1, 40, v)) {
                error = "--level '" + *s + "' is not a playable level (accepted: 1 to 14 on map 0, 1 to 10 on map 2)";
                return std::nullopt;
            }
            o.level = static_cast<int>(v);
        } else if (a == "--tdm") {
            auto s = value("easy, medium or hard");
            if (!s) return std::nullopt;
            if (*s == "easy") o.tdm = 0;
            else if (*s == "medium") o.tdm = 1;
            else if (*s == "hard") o.tdm = 2;
            else {
                error = "--tdm '" + *s + "' is not a difficulty (accepted: easy, medium, hard)";
                return std::nullopt;
            }
        } else if (a == "--coins") {
            auto s = value("a number of coins");
            if (!s) return std::nullopt;
            if (!ParseInt(*s, 0, 1000000, v)) {
                error = "--coins '" + *s + "' is not a number of coins (accepted: 0 to 1000000)";
                return std::nullopt;
            }
            o.coins = static_cast<int>(v);
        } else if (a == "--seed") {
            auto s = value("a whole number");
            if (!s) return std::nullopt;
            char* end = nullptr;
            errno = 0;
            unsigned long long seed = std::strtoull(s->c_str(), &end, 10);
            if (s->empty() || (*s)[0] == '-' || errno || !end || *end) {
                error = "--seed '" + *s + "' is not a number (accepted: a whole number 0 to 18446744073709551615)";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--profile") {
            auto s = value("a file path or :memory:");
            if (!s) return std::nullopt;
            if (s->empty()) {
                error = "--profile needs a file path or :memory:";
                return std::nullopt;
            }
            o.profile = *s;
        } else if (a == "--max-seconds") {
            auto s = value("seconds");
            if (!s) return std::nullopt;
            char* end = nullptr;
            float f = std::strtof(s->c_str(), &end);
            if (s->empty() || !end || *end || !std::isfinite(f) || f <= 0 || f > 86400) {
                error = "--max-seconds '" + *s + "' is not a duration (accepted: seconds above 0, at most 86400)";
                return std::nullopt;
            }
            o.maxSeconds = f;
        } else {
            error = "unknown option '" + a + "' (accepted: --map, --level, --tdm, --seed, --profile, --coins, --max-seconds, --quiet, --help)";
            return std::nullopt;
        }
    }
    // Checked once every option is read, whatever their order.
    if (o.level > PlayableLevels(o.map)) {
        error = "--level " + std::to_string(o.level) + " is not a playable level of map " + std::to_string(o.map) +
                " (accepted: 1 to " + std::to_string(PlayableLevels(o.map)) + ")";
        return std::nullopt;
    }
    return o;
}

}  // namespace ft::app
