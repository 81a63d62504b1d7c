#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/AutoplayOptions.h"
#include "platform/engine/Log.h"
#include "platform/store/SqliteProfileStore.h"

namespace ft::test {
namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs the real program, as a player's shell would.
ProgramRun Fireteam(const std::string& args) {
    std::string cmd = std::string(FIRETEAM_BINARY_DIR) + "/fireteam " + args + " 2>&1";
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string WithoutLastLine(const std::string& s) {
    size_t end = s.find_last_of('\n', s.size() >= 2 ? s.size() - 2 : 0);
    return end == std::string::npos ? "" : s.substr(0, end);
}

std::string TempDir() {
    char tmpl[] = "/tmp/fireteam-autoplay-XXXXXX";
    char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

TEST(AutoplayOptionsTest, BadInputIsNamedWithTheAcceptedValues) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--level", "15"}, "1 to 14"},
        {{"--level", "0"}, "1 to 14"},
        {{"--level", "two"}, "not a playable level"},
        {{"--map", "1"}, "not built yet"},
        {{"--map", "x"}, "not a map number"},
        {{"--seed", "abc"}, "not a number"},
        {{"--seed", "-4"}, "not a number"},
        {{"--max-seconds", "0"}, "above 0"},
        {{"--profile"}, "needs a value"},
        {{"--bogus"}, "unknown option"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("fireteam"), const_cast<char*>("autoplay")};
        for (auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        std::string error;
        auto o = app::ParseAutoplayOptions(static_cast<int>(argv.size()), argv.data(), 2, error);
        EXPECT_FALSE(o.has_value()) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    std::vector<const char*> good{"fireteam", "autoplay", "--map", "0", "--level", "3", "--seed", "18446744073709551615", "--quiet"};
    std::string error;
    auto o = app::ParseAutoplayOptions(static_cast<int>(good.size()), const_cast<char**>(good.data()), 2, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->level, 3);
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_TRUE(o->quiet);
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

TEST(AutoplayTest, AWinUnlocksTheNextLevelInTheSavedProfile) {
    std::string dir = TempDir();
    std::string db = dir + "/profile.db";
    ProgramRun locked = Fireteam("autoplay --level 2 --seed 1 --quiet --profile " + db);
    EXPECT_EQ(locked.status, 2);
    EXPECT_NE(locked.out.find("locked"), std::string::npos) << locked.out;

    ProgramRun first = Fireteam("autoplay --level 1 --seed 1 --quiet --profile " + db);
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_NE(first.out.find("result: won, coins paid 1000"), std::string::npos) << first.out;
    {
        LogSink log;
        SqliteProfileStore store(db, log);
        EXPECT_EQ(store.GetInt("Env_1"), 1);
        EXPECT_EQ(store.GetInt("Coins"), 1000);
    }
    ProgramRun second = Fireteam("autoplay --level 2 --seed 1 --quiet --profile " + db);
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("level 2 (index 1)"), std::string::npos) << second.out;
}

TEST(AutoplayTest, BadInputExitsWithTwoAndWritesNothing) {
    std::string dir = TempDir();
    for (const char* args : {"--seed banana", "--level 99", "--map 3", "--frobnicate"}) {
        std::string db = dir + "/never.db";
        ProgramRun r = Fireteam(std::string("autoplay ") + args + " --profile " + db);
        EXPECT_EQ(r.status, 2) << args << ": " << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
        EXPECT_FALSE(Exists(db)) << args;
    }
    ProgramRun unwritable = Fireteam("autoplay --profile /nonexistent-dir/p.db");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.out.find("does not exist"), std::string::npos) << unwritable.out;
    EXPECT_EQ(Fireteam("nonsense").status, 2);
}

}  // namespace
}  // namespace ft::test
