// The program plays a team deathmatch and a survival level to their end screens.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "app/AutoplayOptions.h"
#include "app/ProgramRun.h"
#include "progression/economy/Economy.h"

namespace ft::test {
namespace {

// Calls the parser in-process, so no match is played. An accepted case must yield options; a
// refused one must yield none, with a message containing the fragment in error.
TEST(AutoplayModesTest, OptionsForTheModes) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // null: accepted
    };
    // The level limit depends on the map: 10 passes on map 2 with either option first, while 11 is
    // refused there with "1 to 10". The parser therefore can't settle the level's range before it
    // knows the map, which may come later on the line.
    const Case cases[] = {
        {{"--tdm", "medium", "--coins", "5000"}, nullptr},
        {{"--map", "2", "--level", "10"}, nullptr},
        {{"--level", "10", "--map", "2"}, nullptr},
        {{"--map", "2", "--level", "11"}, "1 to 10"},
        {{"--tdm", "insane"}, "easy, medium, hard"},
        {{"--coins", "-5"}, "0 to 1000000"},
        // The whole game unless a match is named; --levels always means the whole game.
        {{"--levels", "3", "--tdm", "hard"}, nullptr},
        {{"--levels", "3", "--level", "2"}, "--levels plays the whole game"},
        {{"--levels", "0"}, "1 to 40"},
        {{"--free-seconds", "5", "--level", "1"}, "--free-seconds is for the whole game"},
        {{"--free", "--max-seconds", "600"}, nullptr},
        {{"--free", "--map", "1"}, "--free plays free mode"},
        {{"--free", "--tdm", "easy"}, "--free plays free mode"},
        {{"--free", "--levels", "2"}, "--levels plays the whole game"},
    };
    for (const auto& c : cases) {
        // Two leading words stand in for the program and its command, and the 2 passed below
        // starts the parse just after them. The pointers borrow from c.args, which outlives argv.
        // No null follows the last entry, so the count ends the list.
        std::vector<char*> argv{const_cast<char*>("fireteam"), const_cast<char*>("autoplay")};
        for (auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        std::string error;
        auto o = app::ParseAutoplayOptions(static_cast<int>(argv.size()), argv.data(), 2, error);
        if (!c.error) {
            EXPECT_TRUE(o.has_value()) << c.args[0] << ": " << error;
        } else {
            EXPECT_FALSE(o.has_value()) << c.args[0];
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// In the whole game tdm is 0 unless --tdm sets it, as medium does with 1. For a single match -1
// means no deathmatch. So tdm alone can't tell the two apart: check wholeGame first.
TEST(AutoplayModesTest, TheOptionsTellTheWholeGameFromOneMatch) {
    struct Case {
        std::vector<std::string> args;
        bool wholeGame;
        int tdm;
    };
    const Case cases[] = {
        {{}, true, 0},
        {{"--seed", "3", "--quiet"}, true, 0},
        {{"--levels", "2", "--tdm", "medium"}, true, 1},
        {{"--level", "1"}, false, -1},
        {{"--map", "2"}, false, -1},
        {{"--tdm", "hard"}, false, 2},
        {{"--free"}, false, -1},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("fireteam"), const_cast<char*>("autoplay")};
        for (auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        std::string error;
        auto o = app::ParseAutoplayOptions(static_cast<int>(argv.size()), argv.data(), 2, error);
        ASSERT_TRUE(o.has_value()) << error;
        // The argument count labels a failure here because the first case has no arguments, so
        // args[0] would not exist.
        EXPECT_EQ(o->wholeGame, c.wholeGame) << c.args.size();
        EXPECT_EQ(o->tdm, c.tdm) << c.args.size();
    }
}

// A new profile can't cover the hard fee of 2000, so the first run stops with status 2. The second
// is given exactly the 1000 coins that easy costs.
TEST(AutoplayModesTest, ATeamDeathmatchNeedsItsFeeAndPlaysToItsPanel) {
    ProgramRun poor = Fireteam("autoplay --tdm hard --profile :memory: --quiet");
    EXPECT_EQ(poor.status, 2);
    EXPECT_NE(poor.out.find("entry fee is 2000"), std::string::npos) << poor.out;

    ProgramRun r = Fireteam("autoplay --tdm easy --coins 1000 --seed 4 --profile :memory:");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("entry fee 1000 coins"), std::string::npos);
    EXPECT_NE(r.out.find("ally "), std::string::npos);
    EXPECT_NE(r.out.find("killed by the player"), std::string::npos);
    EXPECT_NE(r.out.find("score: player's team"), std::string::npos);
    // Either side may win, so the test accepts both results but requires exactly one of them. A
    // win must show the player's team on 50 points.
    const bool won = r.out.find("result: won, points 50 - ") != std::string::npos;
    const bool lost = r.out.find("result: lost, points ") != std::string::npos;
    EXPECT_TRUE(won != lost) << r.out;
    // Row 0 is the easy match played above. The space after the number keeps a prize of 100, say,
    // from matching a payment of 1000.
    if (won) {
        // The prize; the finishing bonus comes with the panel's Continue.
        EXPECT_NE(r.out.find("coins paid " + std::to_string(economy::kDeathmatch[0].prize) + " "), std::string::npos) << r.out;
    }
}

// Only the presence of a rank is checked, not its value, so the test holds wherever the player
// places.
TEST(AutoplayModesTest, ASurvivalLevelPlaysToItsEndWithAPlacing) {
    ProgramRun r = Fireteam("autoplay --map 2 --level 1 --seed 4 --profile :memory:");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("map 2 (Survival)"), std::string::npos);
    EXPECT_NE(r.out.find("fighters left"), std::string::npos);
    EXPECT_NE(r.out.find(", rank "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"SurvivalLevel1Complete\""), std::string::npos);
}

TEST(AutoplayModesTest, FreeModeOpensWithWarZoneLevelTenAndPlaysForTheTimeGiven) {
    ProgramRun locked = Fireteam("autoplay --free --profile :memory: --quiet");
    EXPECT_EQ(locked.status, 2);
    EXPECT_NE(locked.out.find("Free Mode tab is locked"), std::string::npos) << locked.out;

    char dir[] = "/tmp/fireteam-free-XXXXXX";
    // mkdtemp writes the final name over the X's, so dir has to be a writable array and holds the
    // real path only after this call.
    ASSERT_TRUE(mkdtemp(dir));
    const std::string db = std::string(dir) + "/profile.db";
    // Env_1 of 9 opens level 10, just as 1 opens level 2. The profile has to be a file here: this
    // command and the match are separate runs, and an in-memory profile would not last from one to
    // the next.
    ASSERT_EQ(Fireteam("profile --profile " + db + " set Env_1 9").status, 0);
    ProgramRun r = Fireteam("autoplay --free --max-seconds 150 --seed 3 --profile " + db);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("scene: GamePlayFree, free mode"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("result: played"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("kill: "), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ft::test
