/*
 * Turns the command line of the play command into a checked PlayOptions, or into one line of error
 * text. Declare ties each option to the field it fills and gives its range and help text;
 * PlayUsage and ParsePlayOptions both build on that table, so the help and the parser agree.
 * Parsing comes first and judges each option by itself. ParsePlayOptions then refuses combinations
 * that contradict each other, and last derives whether to go straight into a match or through the
 * whole game.
 */
#include "app/PlayOptions.h"

#include <cstdio>

#include "app/CliOptions.h"

namespace ft::app {

namespace {
// The table keeps references to the fields of o, and Parse writes through them, so o must outlive
// the returned CliOptions.
CliOptions Declare(PlayOptions& o) {
    AutoplayOptions& g = o.game;
    CliOptions cli("play",
                   "plays in a window from the consent screen, the splash and the menu (or straight into the match\n"
                   "  --map/--level, --tdm or --free names, through the screens): mouse to look, W A S D to move, Left\n"
                   "  Shift sprints, left click fires, right click aims, R reloads, G throws a grenade, H takes an\n"
                   "  injection, Q drops the gun, 1-9 and the wheel change weapons, C crouches, Space jumps, Esc pauses,\n"
                   "  Tab frees the pointer for the buttons on screen, F10 settings, F3 figures");
    // A Choice stores the position of the word in its list: --speed 0.5 gives 0 and --speed 4
    // gives 3. Reordering a list therefore changes what the stored number means to its readers.
    cli.Int("--map", g.map, 0, 3, "map number: 0 War Zone, 1 Arabian City, 2 Survival, 3 China Town")
        .Int("--level", g.level, 1, 40, "level as shown to the player: 1 to 40, 1 to 10 on map 2 (must be unlocked)")
        .Choice("--tdm", g.tdm, {"easy", "medium", "hard"}, "a team deathmatch at difficulty easy, medium or hard")
        .Flag("--free", g.free, "free mode (opens with War Zone level 10)")
        .Int("--coins", g.coins, 0, 1000000, "a profile without coins yet starts with N (0 to 1000000)")
        .UInt64("--seed", g.seed, "random seed, a whole number 0 to 18446744073709551615 (default 1)")
        .Text("--profile", g.profile, "PATH", "saved profile file (default: the user's data directory); :memory: keeps nothing")
        .Custom(
            "--size", "WxH", "a window size WxH from 160x120 to 7680x4320",
            [&o](const std::vector<std::string>& v) {
                int w = 0, h = 0;
                char x = 0, tail = 0;
                // For 1280x720 the scan fills three items and finds nothing for tail; 1280x720p
                // fills four and is refused. The last test refuses signs and spaces, which %d
                // would otherwise skip over.
                if (std::sscanf(v[0].c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || x != 'x' || w < 160 || h < 120 ||
                    w > 7680 || h > 4320 || v[0].find_first_not_of("0123456789x") != std::string::npos)
                    return false;
                // Written only after every check, so a refused size leaves the defaults in place.
                o.width = w, o.height = h;
                return true;
            },
            "window size in pixels (default 1280x720)")
        .Int("--frames", o.frames, 1, 100000000, "quit after N frames")
        .Text("--script", o.script, "FILE",
              "timed input in the language of fireteam run (fireteam run --help), at a steady 1/60 s")
        .Flag("--quit-at-end", o.quitAtEnd,
              "with --script: close the window after the script's last line; with --watch: once the match is over")
        .Text("--pictures", o.pictures, "DIR",
              "with --script: the folder its screenshot lines write into (default: the current folder)")
        .Text("--record", o.record, "FILE",
              "write what is played to FILE as a replay: fireteam run FILE replays it headless, --script FILE here")
        .Flag("--watch", o.watch,
              "the autopilot plays (the match named, else mission after mission from the consent screen) while you\n"
              "                      watch: P pauses, [ and ] change the speed, V the camera; any other input takes over")
        .Choice("--speed", o.watchSpeed, {"0.5", "1", "2", "4"}, "with --watch: the speed to start at, 0.5, 1, 2 or 4")
        .Choice("--view", o.watchView, {"eyes", "spectator"}, "with --watch: the camera to start with, eyes or spectator")
        .Custom(
            "--screenshot-at", "T FILE", "a time in seconds from 0 to 1000000 and a file",
            [&o](const std::vector<std::string>& v) {
                double t = 0;
                if (!ParseDecimal(v[0], 0, 1e6, t) || v[1].empty()) return false;
                // Each use of the option adds one more shot, in command-line order and not sorted
                // by time.
                o.shots.push_back({t, v[1], false});
                return true;
            },
            "save the frame at T seconds of play as PNG (repeatable)", 2, true)
        .Int("--draw-every", o.drawEvery, 1, 60,
             "with --script: draw only every Nth frame (and those with a picture), 1 to 60, for fast tests")
        .Share("--ad-fill", g.adFill, "share of ad loads that fill, 0 to 1 (default 1)")
        .Seconds("--ad-delay", g.adDelay, 0, 60, "real seconds an ad load takes, 0 to 60 (default 0.5)")
        .Flag("--ad-fail", g.adFail, "every ad load fails with a network error")
        .Flag("--ad-closed-early", g.adClosedEarly, "rewarded videos are closed before the end, so they grant nothing")
        .Seconds("--ad-seconds", g.adSeconds, 0, 60, "real seconds a shown ad covers the screen, 0 to 60 (default 5)")
        .Flag("--quiet", g.quiet, "print only what went wrong and the last line");
    return cli;
}
}  // namespace

// The table needs fields to refer to, so a throwaway PlayOptions stands in; nothing is parsed into
// it.
std::string PlayUsage() {
    PlayOptions o;
    return Declare(o).Usage();
}

// The first fault found is the one reported, and no partly filled options are handed out.
std::optional<PlayOptions> ParsePlayOptions(int argc, char** argv, int first, std::string& error) {
    PlayOptions o;
    CliOptions cli = Declare(o);
    if (!cli.Parse(argc, argv, first, error)) return std::nullopt;
    o.help = cli.HelpAsked();
    // The number alone cannot tell --seed 1 from the default 1, so whether it was typed is kept
    // separately.
    o.seedGiven = cli.Given("--seed");
    // Either option alone names a mission; the other then keeps its default.
    const bool named = cli.Given("--map") || cli.Given("--level");
    AutoplayOptions& g = o.game;
    if (g.free && (named || g.tdm >= 0)) {
        error = "--free plays free mode; --map, --level and --tdm name another match (give one of them)";
        return std::nullopt;
    }
    if (g.tdm >= 0 && named) {
        error = "--tdm plays a team deathmatch; --map and --level name a mission (give one or the other)";
        return std::nullopt;
    }
    // The table accepts 1 to 40 for every map, so the limit of the chosen map is checked here.
    // With --map 2 --level 11 the range test passes, and PlayableLevels decides.
    if (named && g.level > PlayableLevels(g.map)) {
        error = "--level " + std::to_string(g.level) + " is not a playable level of map " + std::to_string(g.map) +
                " (accepted: 1 to " + std::to_string(PlayableLevels(g.map)) + ")";
        return std::nullopt;
    }
    // Both paths are empty by default and therefore equal; the first test lets that ordinary case
    // through.
    if (!o.record.empty() && o.record == o.script) {
        error = "--record " + o.record + " would write over the --script it plays (record to another file)";
        return std::nullopt;
    }
    if (o.watch && (!o.script.empty() || !o.record.empty())) {
        error = "--watch lets the autopilot play; --script and --record are a person's play (give one or the other)";
        return std::nullopt;
    }
    // Asks whether the option was typed, not what it holds, so --speed 1 without --watch is
    // refused although it equals the default.
    for (const char* option : {"--speed", "--view"})
        if (cli.Given(option) && !o.watch) {
            error = std::string(option) + " is for watching the autopilot; give it with --watch";
            return std::nullopt;
        }
    // --quit-at-end is the one of these three that also works with --watch. The std::string makes
    // the comparison one of text, not of pointers.
    for (const char* option : {"--draw-every", "--quit-at-end", "--pictures"})
        if (cli.Given(option) && o.script.empty() && !(o.watch && std::string(option) == "--quit-at-end")) {
            error = std::string(option) + " belongs to a scripted run; give it with --script";
            return std::nullopt;
        }
    // Needs the checks above: at most one of the three ways to name a match is left by now.
    o.straightIn = named || g.tdm >= 0 || g.free;
    g.wholeGame = !o.straightIn;
    return o;
}

}  // namespace ft::app
