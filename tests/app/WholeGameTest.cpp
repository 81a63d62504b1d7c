// The whole game through the real program, as a new player meets it: from the consent screen
// through story missions, a team deathmatch and survival back to the menu, and the same profile
// file opened again by the next run.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "platform/engine/Log.h"
#include "platform/store/SqliteProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string WithoutWallClock(const std::string& s) {
    std::string out;
    for (const auto& line : Lines(s))
        if (line.rfind("simulated ", 0) != 0) out += line + "\n";
    return out;
}

struct Coins {
    long long stated = 0;  // every change the transcript names
    long long start = -1, end = -1;
};

// The balance as the transcript tells it: a "coins: +N" line for each change outside a match,
// each match's "coins paid N", and the closing "coins: S at the start, ..., E at the end".
Coins StatedCoins(const std::string& out) {
    Coins c;
    const auto lines = Lines(out);
    for (const auto& line : lines) {
        long long a = 0, b = 0, in = 0, outPaid = 0;
        if (size_t at = line.find("] coins: "); at != std::string::npos) {
            c.stated += std::atoll(line.c_str() + at + 9);
        } else if (line.rfind("result: ", 0) == 0) {
            if (size_t paid = line.find("coins paid "); paid != std::string::npos)
                c.stated += std::atoll(line.c_str() + paid + 11);
        } else if (std::sscanf(line.c_str(), "coins: %lld at the start, %lld paid in, %lld paid out, %lld at the end", &a, &in,
                               &outPaid, &b) == 4) {
            c.start = a;
            c.end = b;
            EXPECT_EQ(a + in - outPaid, b) << line;
        }
    }
    EXPECT_GE(c.start, 0) << "the closing balance line: " << out;
    EXPECT_EQ(c.stated, c.end - c.start) << out;
    return c;
}

int Count(const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

std::string TempProfile() {
    char tmpl[] = "/tmp/fireteam-whole-XXXXXX";
    char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp") + "/profile.db";
}

int SavedInt(const std::string& db, const char* key) {
    LogSink log;
    SqliteProfileStore store(db, log);
    return store.GetInt(key);
}

TEST(WholeGameTest, FirstLaunchPlaysEveryModeAndTheNextRunKeepsWhatWasEarned) {
    const std::string db = TempProfile();
    ProgramRun first = Fireteam("autoplay --levels 2 --seed 2 --profile " + db);
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string& out = first.out;
    EXPECT_NE(out.find("consent: accepted"), std::string::npos) << out;
    EXPECT_NE(out.find("daily reward: "), std::string::npos);
    EXPECT_NE(out.find("menu: pressed Play"), std::string::npos);
    EXPECT_NE(out.find("War Zone level 1 chosen"), std::string::npos);
    EXPECT_TRUE(out.find("pressed Next on WinScreen") != std::string::npos ||
                out.find("pressed Restart on LoseScreen") != std::string::npos)
        << "the second mission follows from the first one's end screen: " << out;
    EXPECT_NE(out.find("team deathmatch Easy: entry fee 1000 paid"), std::string::npos);
    EXPECT_NE(out.find("Survival level 1 chosen"), std::string::npos);
    EXPECT_NE(out.find("screens reached: Consent, Splash, MainMenu, LevelSelection, GunSelection, GamePlayLevelBased, TDM, "
                       "GamePlayLevelBased2"),
              std::string::npos)
        << out;
    EXPECT_GE(Count(out, "\nresult: "), 4) << "two missions, the team deathmatch, survival: " << out;
    EXPECT_EQ(Count(out, "\nresult: unfinished"), 0);
    EXPECT_NE(out.find("back at the menu"), std::string::npos);

    // Every coin in and out is in the transcript, and the saved file holds what it ends with.
    const Coins coins = StatedCoins(out);
    EXPECT_EQ(coins.start, 0);
    EXPECT_EQ(SavedInt(db, keys::Coins), coins.end);

    // The next launch on the same file: no consent asked again, the coins, the bought gun and
    // the unlocked missions are all still there.
    const int unlocked = SavedInt(db, keys::Env_1);
    ASSERT_GE(unlocked, 1) << out;
    std::string bought;
    if (size_t at = out.find("store: pressed Buy: "); at != std::string::npos)
        bought = out.substr(at + 20, out.find(" for ", at) - at - 20);
    ProgramRun again =
        Fireteam("autoplay --level " + std::to_string(unlocked + 1) + " --seed 2 --max-seconds 60 --profile " + db);
    EXPECT_NE(again.status, 2) << again.out;
    EXPECT_EQ(again.out.find("consent:"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("screen: MainMenu (coins " + std::to_string(coins.end) + ")"), std::string::npos) << again.out;
    if (!bought.empty()) {
        const size_t owned = again.out.find("(owned: ");
        ASSERT_NE(owned, std::string::npos) << again.out;
        EXPECT_NE(again.out.substr(owned, again.out.find('\n', owned) - owned).find(bought), std::string::npos)
            << bought << " is owned: " << again.out;
    }
    EXPECT_NE(again.out.find("level " + std::to_string(unlocked + 1) + " (index"), std::string::npos) << again.out;
}

// A part the coins do not reach is skipped with the reason, and the player goes on from the menu.
TEST(WholeGameTest, ATeamDeathmatchTheCoinsDoNotReachIsSkippedAndPlayGoesOn) {
    // Today's calendar coins were taken already: one mission pays less than the hard fee.
    const std::string db = TempProfile();
    ASSERT_EQ(Fireteam("profile --profile " + db + " set RewardGiven0 1").status, 0);
    ProgramRun r = Fireteam("autoplay --levels 1 --tdm hard --seed 2 --profile " + db);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("team deathmatch: skipped: the entry fee is 2000 coins"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("scene: TDM"), std::string::npos);
    EXPECT_NE(r.out.find("Survival level 1 chosen"), std::string::npos) << r.out;
    EXPECT_EQ(Count(r.out, "\nresult: "), 2) << r.out;
    StatedCoins(r.out);
}

// Free mode has no end of its own: once its tab is open, the player plays it a while and leaves
// through the pause menu.
TEST(WholeGameTest, FreeModeOnceUnlockedIsPlayedForAWhileAndLeftThroughThePauseMenu) {
    const std::string db = TempProfile();
    ASSERT_EQ(Fireteam("profile --profile " + db + " set Env_1 9").status, 0);  // map 0's tenth level opens the tab
    ProgramRun r = Fireteam("autoplay --levels 1 --free-seconds 20 --seed 3 --profile " + db);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Free Mode chosen"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene: GamePlayFree"), std::string::npos);
    EXPECT_NE(r.out.find("result: left after 20 s"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("pressed Home on PauseMenu"), std::string::npos);
    // Whether the story mission before it paid for the deathmatch is the fight's business.
    EXPECT_NE(r.out.find("free mode left; back at the menu"), std::string::npos) << r.out;
    EXPECT_EQ(SavedInt(db, "Coins"), StatedCoins(r.out).end);
}

TEST(WholeGameTest, TheSameSeedPlaysTheSameGame) {
    ProgramRun a = Fireteam("autoplay --levels 1 --seed 5 --profile :memory:");
    ProgramRun b = Fireteam("autoplay --levels 1 --seed 5 --profile :memory:");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_NE(a.out.find("scene: TDM"), std::string::npos) << a.out;
    EXPECT_EQ(WithoutWallClock(a.out), WithoutWallClock(b.out));
}

}  // namespace
}  // namespace ft::test
