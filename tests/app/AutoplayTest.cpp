/*
 * Tests autoplay at two depths: the option parser called directly through Parse, and the whole
 * program run through Fireteam and judged by its exit status and printed text. Status 0 means the
 * run went through and 2 means it was refused. The transcript test gives each run its own
 * in-memory profile, so nothing carries over. The unlocking test instead shares one database file
 * between its runs, and their order matters because each starts from what the last one saved.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/AutoplayOptions.h"
#include "app/ProgramRun.h"
#include "content/LevelTable.h"
#include "platform/engine/Log.h"
#include "platform/store/SqliteProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

// Drops the final line so that two transcripts can be compared without it. Text of one line or
// less becomes empty, so callers should also check that the expected lines are there.
std::string WithoutLastLine(const std::string& s) {
    // Starting at size - 2 steps over the closing newline. For "a\nb\n" the search begins at index
    // 2, finds the newline at 1 and leaves "a".
    size_t end = s.find_last_of('\n', s.size() >= 2 ? s.size() - 2 : 0);
    return end == std::string::npos ? "" : s.substr(0, end);
}

// mkdtemp fills in the X's in place, hence the local array; the returned string copies the path
// before that array goes away. If no directory can be made, the result is plain /tmp.
std::string TempDir() {
    char tmpl[] = "/tmp/fireteam-autoplay-XXXXXX";
    char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

// True for a directory as well as a file. A failed stat of whatever cause counts as absent.
bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// The argument pointers borrow from args, which must stay alive during the call. Parsing starts at
// index 2, after the program and command words.
std::optional<app::AutoplayOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("fireteam"), const_cast<char*>("autoplay")};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    return app::ParseAutoplayOptions(static_cast<int>(argv.size()), argv.data(), 2, error);
}

// Numbers are plain decimal in range, nothing is guessed, and each refusal says what fits.
TEST(AutoplayOptionsTest, BadInputIsNamedWithTheAcceptedValues) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Quoted values in the fragments prove that input is reported untrimmed, as in ' 3'. The seed
    // ending in 616 is one past the largest 64-bit value and must be refused, not wrapped to 0. An
    // option name is not taken as a value, so "--profile --quiet" lacks one, and --help does not
    // excuse a bad argument after it.
    const Case cases[] = {
        {{"--map", "2", "--level", "11"}, "1 to 10"},
        {{"--level", "0"}, "from 1 to 40, not '0'"},
        {{"--level", "two"}, "not 'two'"},
        {{"--level", " 3"}, "not ' 3'"},
        {{"--level", "3 "}, "not '3 '"},
        {{"--level", "+3"}, "not '+3'"},
        {{"--level", "0x3"}, "not '0x3'"},
        {{"--map", "4"}, "from 0 to 3, not '4'"},
        {{"--map", "x"}, "--map needs a whole number from 0 to 3"},
        {{"--seed", "abc"}, "from 0 to 18446744073709551615, not 'abc'"},
        {{"--seed", "-4"}, "not '-4'"},
        {{"--seed", " -1"}, "not ' -1'"},
        {{"--seed", "+5"}, "not '+5'"},
        {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--max-seconds", "0"}, "from 1 to 86400"},
        {{"--max-seconds", "0.001"}, "from 1 to 86400"},
        {{"--max-seconds", "nan"}, "not 'nan'"},
        {{"--max-seconds", "inf"}, "not 'inf'"},
        {{"--max-seconds", "1e3"}, "not '1e3'"},
        {{"--max-seconds", "5."}, "not '5.'"},
        {{"--tdm", "extreme"}, "one of easy, medium, hard"},
        {{"--ad-fill", "1.5"}, "--ad-fill needs a decimal number from 0 to 1, not '1.5'"},
        {{"--ad-fill", "-0.1"}, "not '-0.1'"},
        {{"--ad-delay", "61"}, "from 0 to 60"},
        {{"--ad-fail=yes"}, "--ad-fail takes no value"},
        {{"--profile"}, "--profile needs a value"},
        {{"--profile", "--quiet"}, "--profile needs a value"},
        {{"--profile", ""}, "--profile needs PATH"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--quiet", "--quiet"}, "--quiet is given twice"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"garbage"}, "unexpected argument 'garbage'"},
        {{"--help", "garbage"}, "unexpected argument 'garbage'"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = Parse(c.args, error);
        EXPECT_FALSE(o.has_value()) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    std::string error;
    // Covers both ways of giving a value, after a space and after an equals sign, and the largest
    // seed, which must come through without losing a digit.
    auto o =
        Parse({"--map", "0", "--level", "3", "--seed=18446744073709551615", "--max-seconds", "2.5", "--tdm", "hard", "--quiet"},
              error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->level, 3);
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_FLOAT_EQ(o->maxSeconds, 2.5f);
    EXPECT_EQ(o->tdm, 2);
    EXPECT_TRUE(o->quiet);
    // This parse replaces the earlier options, so it needs its own check before they are read.
    // Zero is a valid length for --ad-seconds, though --max-seconds refuses it.
    o = Parse({"--ad-fill", "0.5", "--ad-delay", "2", "--ad-fail", "--ad-closed-early", "--ad-seconds", "0"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_FLOAT_EQ(o->adFill, 0.5f);
    EXPECT_FLOAT_EQ(o->adDelay, 2.0f);
    EXPECT_TRUE(o->adFail && o->adClosedEarly);
    EXPECT_FLOAT_EQ(o->adSeconds, 0.0f);
}

TEST(AutoplayTest, SameSeedGivesTheSameTranscript) {
    ProgramRun a = Fireteam("autoplay --map 0 --level 1 --seed 7 --profile :memory:");
    ProgramRun b = Fireteam("autoplay --map 0 --level 1 --seed 7 --profile :memory:");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_NE(a.out.find("result: won"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("enemy arrives"), std::string::npos);
    EXPECT_NE(a.out.find("kill: "), std::string::npos);
    EXPECT_EQ(WithoutLastLine(a.out), WithoutLastLine(b.out));
}

// The first run shows level 2 refused on a new profile; the same command must succeed once level 1
// is won, with only the saved profile changed in between.
TEST(AutoplayTest, AWinUnlocksTheNextLevelInTheSavedProfile) {
    std::string dir = TempDir();
    std::string db = dir + "/profile.db";
    ProgramRun locked = Fireteam("autoplay --level 2 --seed 1 --quiet --profile " + db);
    EXPECT_EQ(locked.status, 2);
    EXPECT_NE(locked.out.find("locked"), std::string::npos) << locked.out;

    ProgramRun first = Fireteam("autoplay --level 1 --seed 1 --quiet --profile " + db);
    ASSERT_EQ(first.status, 0) << first.out;
    // A win pays the level's bonus and every soldier of its roster.
    const int paid = economy::LevelBonus(0) + economy::kKillCoins * content::WarZoneLevels()[0].roster;
    // An assertion rather than an expectation, since the saved coins and the unlocked level below
    // both depend on this win.
    ASSERT_NE(first.out.find("result: won, coins paid " + std::to_string(paid) + " "), std::string::npos) << first.out;
    {
        // The inner scope destroys the store before the next run opens the same database.
        LogSink log;
        SqliteProfileStore store(db, log);
        EXPECT_EQ(store.GetInt(keys::Env_1), 1);
        EXPECT_EQ(store.GetInt(keys::Coins), 1500 + paid);  // the calendar's first day, then the win
    }
    ProgramRun second = Fireteam("autoplay --level 2 --seed 1 --quiet --profile " + db);
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("level 2 (index 1)"), std::string::npos) << second.out;
}

TEST(AutoplayTest, BadInputExitsWithTwoAndWritesNothing) {
    std::string dir = TempDir();
    for (const char* args : {"--seed banana", "--level 99", "--map 4", "--frobnicate"}) {
        // All four cases name the same path, so a file created by one would also fail those after
        // it.
        std::string db = dir + "/never.db";
        ProgramRun r = Fireteam(std::string("autoplay ") + args + " --profile " + db);
        EXPECT_EQ(r.status, 2) << args << ": " << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
        EXPECT_FALSE(Exists(db)) << args;
    }
    // The options are valid here, so the refusal comes from the profile's folder alone.
    ProgramRun unwritable = Fireteam("autoplay --level 1 --profile /nonexistent-dir/p.db");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.out.find("does not exist"), std::string::npos) << unwritable.out;
    // An unknown command ends with the same status as a bad option.
    EXPECT_EQ(Fireteam("nonsense").status, 2);
}

}  // namespace
}  // namespace ft::test
