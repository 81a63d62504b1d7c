// The front end's dialogs as a newcomer meets them, through the real program: one at a time,
// nothing behind one takes a click, and the keys alone get through them and the menu.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>

#include "app/ProgramRun.h"

namespace ft::test {
namespace {

std::string WriteScript(const std::string& text) {
    char tmpl[] = "/tmp/fireteam-dialogs-XXXXXX";
    char* d = mkdtemp(tmpl);
    const std::string path = std::string(d ? d : "/tmp") + "/play.script";
    std::ofstream(path) << text;
    return path;
}

TEST(MenuDialogsTest, AFirstLaunchShowsOneDialogAtATimeAndTheKeysGetThroughTheMenu) {
    const std::string script = WriteScript(
        "wait 0.5\nexpect dialog Dialog\nclick Accept\nwait 5.5\nexpect scene MainMenu\nwait 0.5\n"
        // The profile first; the day's reward waits behind it, and so does the menu.
        "expect dialog ProfilePanel\nclick ClaimReward\nclick Play\nwait 0.2\nexpect dialog ProfilePanel\n"
        // Escape closes it; the calendar comes up with its reward over it, which the keys claim
        // (Escape leaves a reward to be claimed), then Escape closes the calendar.
        "key press Escape\nwait 0.2\nexpect dialog DailyRewardsPanel\nclick Play\nwait 0.2\n"
        "key press Escape\nwait 0.2\nexpect dialog DailyRewardsPanel\n"
        "key press Tab\nkey press Return\nwait 0.2\nkey press Escape\nwait 0.2\nexpect dialog none\n"
        // The menu is free: the first key puts the focus on Play, Enter presses it.
        "key press Down\nkey press Return\nwait 5\nexpect scene LevelSelection\n");
    ProgramRun r = Fireteam("run " + script + " --profile :memory:");
    // Every expectation held; the clicks at what a dialog covers were refused (exit 1 says so).
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ended at LevelSelection"), std::string::npos) << r.out;
    for (const char* refused : {"line 8: no widget named 'ClaimReward' is on screen", "line 9: nothing takes a click at 'Play'",
                                "line 15: nothing takes a click at 'Play'"})
        EXPECT_NE(r.out.find(refused), std::string::npos) << refused << "\n" << r.out;
}

// The menu's store opens on a gun a new player does not own; beside Buy it still offers the best
// gun they do own, and that leads into a mission, by buttons alone.
TEST(MenuDialogsTest, FromTheMenusGunStoreANewPlayerReachesAMissionWithAnOwnedGun) {
    const std::string script = WriteScript(
        "wait 0.5\nclick Accept\nwait 6\nclick Close\nwait 0.3\nclick ClaimReward\nwait 0.3\nclick CloseCalendar\n"
        "wait 0.3\nexpect dialog none\nclick Store\nwait 3.5\nexpect scene GunSelection\n"
        "expect text Play with AK Assault Rifle\nclick Buy\nwait 0.3\nexpect dialog NotEnoughCoins\nwait 2\n"
        "expect dialog none\nclick ChooseOwned\nwait 3\nexpect scene GamePlayLevelBased\nexpect CurrentGun 3\n");
    ProgramRun r = Fireteam("run " + script + " --profile :memory:");
    EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
}  // namespace ft::test
