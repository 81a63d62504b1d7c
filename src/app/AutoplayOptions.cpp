/*
 * Binds each command-line option to a field of AutoplayOptions and checks the combinations that a
 * single option cannot judge. Declare builds the table for both parsing and the usage text, so the
 * two cannot drift apart. Parsing fills the fields first, then decides between the whole game and
 * one match, and only then tests map against level.
 */
#include "app/AutoplayOptions.h"

#include "app/CliOptions.h"

namespace ft::app {

namespace {
// One line per option: adding one is a field in AutoplayOptions and a line here.
CliOptions Declare(AutoplayOptions& o) {
    // The table keeps references to the fields of o, not copies, so o must outlive the returned
    // CliOptions. Returning the table by value is fine, since its setters point at o and not at
    // the table.
    CliOptions cli("autoplay",
                   "plays headless at 1/60 s with the autopilot as the player: the whole game from the consent screen\n"
                   "  (story missions, a team deathmatch, survival, free mode, back to the menu), or the one match\n"
                   "  that --map, --level or --tdm names (with --levels, --tdm picks the whole game's team deathmatch)");
    cli.Int("--levels", o.levels, 1, 40, "the whole game: story missions of War Zone to play first, 1 to 40 (default 5)")
        .Seconds("--free-seconds", o.freeSeconds, 1, 3600, "the whole game: simulated seconds of free mode (default 60)")
        .Int("--map", o.map, 0, 3, "map number: 0 War Zone, 1 Arabian City, 2 Survival, 3 China Town")
        .Int("--level", o.level, 1, 40, "level as shown to the player: 1 to 40, 1 to 10 on map 2 (must be unlocked)")
        .Flag("--free", o.free, "free mode (opens with War Zone level 10), played until the player falls or --max-seconds pass")
        .Choice("--tdm", o.tdm, {"easy", "medium", "hard"},
                "a team deathmatch at difficulty easy, medium or hard (pays its entry fee)")
        .Int("--coins", o.coins, 0, 1000000, "a profile without coins yet starts with N (0 to 1000000), e.g. to pay the fee")
        .UInt64("--seed", o.seed, "random seed, a whole number 0 to 18446744073709551615 (default 1)")
        .Text("--profile", o.profile, "PATH", "saved profile file (default: the user's data directory); :memory: keeps nothing")
        .Seconds("--max-seconds", o.maxSeconds, 1, 86400,
                 "simulated seconds before giving up on a match, 1 to 86400 (default 1800)")
        .Share("--ad-fill", o.adFill, "share of ad loads that fill, 0 to 1 (default 1; 0.5 fills every other load)")
        .Seconds("--ad-delay", o.adDelay, 0, 60, "real seconds an ad load takes, 0 to 60 (default 0.5)")
        .Flag("--ad-fail", o.adFail, "every ad load fails with a network error")
        .Flag("--ad-closed-early", o.adClosedEarly, "rewarded videos are closed before the end, so they grant nothing")
        .Seconds("--ad-seconds", o.adSeconds, 0, 60, "real seconds a shown ad covers the screen, 0 to 60 (default 5)")
        .Flag("--quiet", o.quiet, "print only the result and the last line");
    return cli;
}
}  // namespace

// A new map needs a case here as well as a wider range on --map; without the case it counts as
// having no levels and is refused.
int PlayableLevels(int map) {
    switch (map) {
        case 0:
        case 1:
        case 3: return 40;
        case 2: return 10;
        default: return 0;
    }
}

std::string AutoplayUsage() {
    AutoplayOptions o;
    // The options object exists only to be bound; its values are not read, so the defaults quoted
    // in the help strings must be kept in step with the struct by hand.
    return Declare(o).Usage();
}

std::optional<AutoplayOptions> ParseAutoplayOptions(int argc, char** argv, int first, std::string& error) {
    AutoplayOptions o;
    CliOptions cli = Declare(o);
    if (!cli.Parse(argc, argv, first, error)) return std::nullopt;
    o.help = cli.HelpAsked();
    // Asks what was typed, not what the values are, so "--level 1" names a match although 1 is the
    // default. No match option at all means the whole game; "--tdm hard" alone is one match, and
    // "--levels 3 --tdm hard" is the whole game with a hard deathmatch.
    o.wholeGame = cli.Given("--levels") || !(cli.Given("--map") || cli.Given("--level") || cli.Given("--tdm") || o.free);
    if (o.wholeGame) {
        if (cli.Given("--map") || cli.Given("--level") || o.free) {
            error =
                "--levels plays the whole game from the menu; --map, --level and --free name one match (give one or the other)";
            return std::nullopt;
        }
        // Below zero means --tdm was not given. In a single match the -1 stays, as it is what
        // marks a level or free mode there.
        if (o.tdm < 0) o.tdm = 0;  // the whole game's team deathmatch: easy unless asked
        return o;
    }
    if (cli.Given("--free-seconds")) {
        error = "--free-seconds is for the whole game; --map, --level and --tdm name one match";
        return std::nullopt;
    }
    if (o.free && (cli.Given("--map") || cli.Given("--level") || cli.Given("--tdm"))) {
        error = "--free plays free mode; --map, --level and --tdm name another match (give one of them)";
        return std::nullopt;
    }
    if (o.free) return o;
    // Checked once every option is read, whatever their order.
    if (PlayableLevels(o.map) == 0) {
        error = "map " + std::to_string(o.map) + " has no levels (accepted: --map 0 to 3)";
        return std::nullopt;
    }
    // The range on --level is 1 to 40 for every map, as the map may not be read yet. So "--level
    // 11 --map 2" gets through Parse and is refused here with "accepted: 1 to 10".
    if (o.level > PlayableLevels(o.map)) {
        error = "--level " + std::to_string(o.level) + " is not a playable level of map " + std::to_string(o.map) +
                " (accepted: 1 to " + std::to_string(PlayableLevels(o.map)) + ")";
        return std::nullopt;
    }
    return o;
}

}  // namespace ft::app
