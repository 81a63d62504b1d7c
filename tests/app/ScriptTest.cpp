// Scripts: one language for the window and `fireteam run`; what a bad script is told, and
// scripted play through the real program.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "app/ProgramRun.h"
#include "app/Script.h"

namespace ft::test {
namespace {

using K = app::ScriptStep::Kind;

// Each call makes a new folder, so scripts and any profile put beside them do not collide between
// tests. mkdtemp fills in the X's in place, hence the writable array; if it fails, the script goes
// straight into /tmp. The temporary stream closes at the end of its statement, so the text is on
// disk before the path is returned.
std::string WriteScript(const std::string& text) {
    char tmpl[] = "/tmp/fireteam-script-XXXXXX";
    char* d = mkdtemp(tmpl);
    const std::string path = std::string(d ? d : "/tmp") + "/play.script";
    std::ofstream(path) << text;
    return path;
}

// Keeps all before the last slash, so "/tmp/a/play.script" gives "/tmp/a".
std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

TEST(ScriptTest, CommandsParseAndBadLinesAreNamedByNumber) {
    std::string error;
    auto steps = app::ParseScript(
        "# warm up\nwait 0.5\nkey down Left Shift\nkey press R\nmouse move -40 12.5\n"
        "mouse down left\nmouse up right\nwheel -1\nclick PauseButton  # pause\n\n"
        "tick 2\nautopilot 30\npress WinScreen/Next\nset Coins 0050\nset avatarnameis Ace of Spades\n"
        "expect Env_1 3\nexpect text MISSION COMPLETE\nexpect scene MainMenu\nload GamePlay\nload 4\nquit\n",
        error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 19u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].kind, K::Wait);
    EXPECT_FLOAT_EQ(s[0].a, 0.5f);
    EXPECT_EQ(s[1].text, "Left Shift");
    EXPECT_EQ(s[2].kind, K::KeyPress);
    EXPECT_FLOAT_EQ(s[3].a, -40);
    EXPECT_FLOAT_EQ(s[3].b, 12.5f);
    EXPECT_FLOAT_EQ(s[5].a, 3);
    EXPECT_EQ(s[7].text, "PauseButton");
    EXPECT_EQ(s[7].line, 9);
    EXPECT_EQ(s[7].source, "click PauseButton");
    EXPECT_EQ(s[8].kind, K::Wait);
    EXPECT_EQ(s[9].kind, K::Autopilot);
    EXPECT_EQ(s[10].kind, K::Press);
    EXPECT_EQ(s[10].text, "WinScreen/Next");
    EXPECT_EQ(s[11].kind, K::Set);
    EXPECT_EQ(s[11].value, "50");
    EXPECT_EQ(s[12].value, "Ace of Spades");
    EXPECT_EQ(s[13].kind, K::ExpectKey);
    EXPECT_EQ(s[14].kind, K::ExpectText);
    EXPECT_EQ(s[14].text, "MISSION COMPLETE");
    EXPECT_EQ(s[15].kind, K::ExpectScene);
    EXPECT_EQ(s[16].kind, K::Load);
    EXPECT_EQ(s[17].text, "4");
    EXPECT_EQ(s[18].kind, K::Quit);

    const std::pair<const char*, const char*> bad[] = {
        {"wait", "1: wait needs"},
        {"wait -2", "1: wait needs"},
        {"wait 1 2", "1: wait needs"},
        {"wait 1\nkey hold W", "2: key takes"},
        {"key down", "1: key needs"},
        {"mouse move 3", "1: mouse move needs"},
        {"mouse down middle", "1: mouse down takes"},
        {"click", "1: click needs"},
        {"jump 3", "1: unknown command 'jump'"},
        {"wheel lots", "1: wheel needs"},
        {"autopilot soon", "1: autopilot needs"},
        {"press", "1: press needs"},
        {"\n\nset Coinz 5", "3: 'Coinz' is not a key"},
        {"set Coins lots", "1: Coins needs"},
        {"set Env_1 99", "1: Env_1 needs"},
        {"expect Coins", "1: expect needs a profile KEY and a VALUE"},
        {"expect text", "1: expect text needs a text"},
        {"load", "1: load needs"},
        {"quit now", "1: quit takes nothing"},
        {"screenshot shot.jpg", "1: screenshot needs a FILE.png"},
        // Checked whole before anything runs: names the game does not have.
        {"wait 1\nkey press Hyper", "2: there is no key 'Hyper'"},
        {"load Nowhere", "1: there is no scene 'Nowhere'"},
        {"load 55", "1: there is no scene '55'"},
        {"type", "1: type needs a text"},
    };
    for (auto [text, expected] : bad) {
        EXPECT_FALSE(app::ParseScript(text, error)) << text;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " -> " << error;
    }
}

TEST(ScriptTest, ABadScriptNamesItsLineAndRunsNothing) {
    // The bad line comes last on purpose: a program that ran lines as it read them would have
    // waited and pressed Accept before finding it.
    const std::string script = WriteScript("wait 1\npress Accept\nset Coins a-lot\n");
    const std::string db = Folder(script) + "/profile.db";
    ProgramRun r = Fireteam("run " + script + " --profile " + db);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find(script + ":3: Coins needs"), std::string::npos) << r.out;
    // The first newline must also be the last character. The check above has already ruled out
    // empty output.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    // The profile file was never created, so the script was rejected before the store was opened.
    EXPECT_FALSE(Exists(db));
    // A script that cannot be read and a missing script name give the same status 2 as a bad line.
    EXPECT_EQ(Fireteam("run /nonexistent/play.script --profile :memory:").status, 2);
    EXPECT_EQ(Fireteam("run --profile :memory:").status, 2);
}

// Status 1 means the script parsed but failed while running, as against 2 for one that never
// starts. Here Consent is still showing after half a second, because Accept comes only after the
// expectation.
TEST(ScriptTest, AFailedExpectationStopsTheScriptWithItsLine) {
    const std::string script = WriteScript("wait 0.5\nexpect scene MainMenu\npress Accept\n");
    ProgramRun r = Fireteam("run " + script + " --profile :memory:");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("script line 2: expected the scene MainMenu, Consent is running"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("line 3: press Accept"), std::string::npos) << "nothing after it runs: " << r.out;

    // A button name can only be checked against the screen in play, so an unknown one is a failure
    // at run time with status 1, not a parse error.
    ProgramRun missing = Fireteam("run " + WriteScript("press NoSuchButton\n") + " --profile :memory:");
    EXPECT_EQ(missing.status, 1) << missing.out;
    EXPECT_NE(missing.out.find("script line 1: no button 'NoSuchButton' is shown"), std::string::npos) << missing.out;
}

// What a script names reaches the terminal escaped and cut: a line once cleared the screen.
TEST(ScriptTest, OutsideTextIsPrintedEscapedAndCut) {
    const std::string script = WriteScript("wait 0.5\npress Acc\x1b[2Jept\npress " + std::string(5000, 'y') + "\nwait 0.1\n");
    ProgramRun r = Fireteam("run " + script + " --profile :memory:");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "no escape byte reaches the terminal";
    EXPECT_NE(r.out.find("press Acc\\x1b[2Jept"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("more bytes)"), std::string::npos) << "the long name is cut";
    EXPECT_EQ(r.out.find(std::string(2000, 'y')), std::string::npos);

    ProgramRun bad =
        Fireteam("run " + WriteScript("jump\x1b]0;pwned\x07 " + std::string(5000, 'z') + "\n") + " --profile :memory:");
    EXPECT_EQ(bad.status, 2) << bad.out;
    EXPECT_EQ(bad.out.find('\x1b'), std::string::npos) << bad.out;
    EXPECT_LT(bad.out.size(), 1000u) << "one short line";
}

// The player's name is typed into its box: the keys type there, not play; choosing a face then
// keeps it, and Return confirms an edit. A type line with no box clicked is a line not carried out.
TEST(ScriptTest, TheNameIsTypedIntoItsBoxAndKept) {
    const std::string script = WriteScript(
        "load MainMenu\ntype Nobody\nclick NameInput\ntype Alex\nclick Avatars/Avatar2\nwait 0.2\n"
        "click NameInput\nkey press Backspace\ntype ïa\nkey press Return\nwait 0.2\nexpect avatarnameis Aleïa\n");
    const std::string db = Folder(script) + "/profile.db";
    ProgramRun r = Fireteam("run " + script + " --profile " + db);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("script line 2: no text box takes typing"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("script: ended at MainMenu, 1 line not carried out"), std::string::npos) << r.out;
    EXPECT_EQ(Fireteam("profile get avatarnameis --profile " + db).out, "Aleïa\n");
    EXPECT_EQ(Fireteam("profile get Avatar --profile " + db).out, "2\n");
}

// Free Coins on a balance at the top of its range leaves it there (the add once wrapped it into
// a debt, read back as 0), and pays 1000 on any other.
TEST(ScriptTest, FreeCoinsOnAFullBalanceKeepsIt) {
    const std::string toFreeCoins =
        "wait 0.5\nclick Accept\nwait 6.5\nclick ProfilePanel/Close\nwait 0.5\npress ClaimReward\nwait 0.5\n"
        "press CloseCalendar\nwait 0.5\npress Buttons/FreeCoins\nwait 8\n";
    for (auto [start, after] : {std::pair{"100", "2600"}, std::pair{"2147483647", "2147483647"}}) {
        const std::string script = WriteScript(toFreeCoins + "expect Coins " + after + "\n");
        const std::string db = Folder(script) + "/profile.db";
        ASSERT_EQ(Fireteam("profile set Coins " + std::string(start) + " --profile " + db).status, 0);
        ProgramRun r = Fireteam("run " + script + " --profile " + db);
        EXPECT_EQ(r.status, 0) << start << ": " << r.out;
        EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << r.out;
    }
}

// The menu's Exit quits: the run stops at the press, with the profile saved, and says why.
TEST(ScriptTest, ExitOnTheMenuEndsTheRunThere) {
    // The profile panel, then the calendar's reward, are up over the menu on a first run, and the
    // menu takes no click until they have closed; click takes paths as press does.
    const std::string script = WriteScript(
        "load MainMenu\nset Env_1 3\nclick ProfilePanel/Close\nwait 0.2\nclick ClaimReward\nwait 0.2\nclick CloseCalendar\n"
        "wait 0.2\nclick Buttons/Exit\nwait 3\n");
    const std::string db = Folder(script) + "/profile.db";
    ProgramRun r = Fireteam("run " + script + " --profile " + db);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("line 9: click Buttons/Exit"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("line 10: wait"), std::string::npos) << "nothing after the click runs: " << r.out;
    EXPECT_NE(r.out.find("0 lines not carried out"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("script: the game was quit from the menu\nscript: ended at MainMenu"), std::string::npos) << r.out;
    EXPECT_EQ(Fireteam("profile get Env_1 --profile " + db).out, "3\n");
}

// Declining keeps nothing: the game goes on, and the next launch asks again.
TEST(ScriptTest, ConsentDeclinedIsAskedAgainOnTheNextLaunch) {
    const std::string script = WriteScript(
        "wait 0.5\nexpect text Please accept\npress Decline\nwait 6\nexpect scene MainMenu\n"
        "expect IsFirstTime 0\n");
    // All the launches below share this file, so what one leaves in it is what the next one finds.
    const std::string db = Folder(script) + "/profile.db";
    // The second pass is the real check: it expects the consent text again, which would fail had
    // the first Decline been remembered.
    for (int launch = 0; launch < 2; ++launch) {
        ProgramRun r = Fireteam("run " + script + " --profile " + db);
        EXPECT_EQ(r.status, 0) << "launch " << launch << ": " << r.out;
    }
    ProgramRun accept =
        Fireteam("run " + WriteScript("wait 0.5\npress Accept\nwait 1\nexpect IsFirstTime 1\n") + " --profile " + db);
    EXPECT_EQ(accept.status, 0) << accept.out;
    ProgramRun after = Fireteam("run " + WriteScript("wait 0.5\nexpect text Please accept\n") + " --profile " + db);
    // The script expects the consent text, so here its failure is the wanted result. Status 1
    // rather than 2 shows that it ran and did not find the text.
    EXPECT_EQ(after.status, 1) << "accepted once, never asked again: " << after.out;
}

// Keys and the mouse, as recorded in the window, drive the same controls headless.
TEST(ScriptTest, KeysReplayHeadlessAndTheShippedScriptReachesTheWinScreen) {
    // The first level's opening holds the pause button back for 12 s.
    const std::string keys = WriteScript(
        "wait 0.5\npress Accept\nwait 1\nload GamePlayLevelBased\nwait 13\n"
        "key press Escape\nwait 0.5\nexpect text Resume\nkey press Escape\nwait 0.5\n"
        "key down W\nmouse move 200 0\nwait 1\nkey up W\n");
    // Status 0 covers the "Resume" expectation, so Escape did open the pause menu; the walking and
    // looking at the end only have to replay without an error.
    ProgramRun r = Fireteam("run " + keys + " --profile :memory:");
    EXPECT_EQ(r.status, 0) << r.out;

    // The source folder is a string literal joined at compile time, so the script is found from
    // any working directory.
    ProgramRun shipped = Fireteam("run " FIRETEAM_SOURCE_DIR "/docs/first-mission.script --profile :memory:");
    EXPECT_EQ(shipped.status, 0) << shipped.out;
    EXPECT_NE(shipped.out.find("result: won in GamePlayLevelBased"), std::string::npos) << shipped.out;
}

// A tip lies in its band under the HUD while play goes on: with it up, the mouse still looks and
// a click still fires (it once freed the pointer as a dialog does, and the shot never left).
TEST(ScriptTest, AClickFiresWhileATipIsUp) {
    const std::string toLevelOne =
        "wait 0.5\nclick Accept\nwait 6.5\npress ProfilePanel/Close\nwait 1\npress ClaimReward\nwait 1\n"
        "press CloseCalendar\nwait 1\nclick Play\nwait 4.5\nclick Level1\nwait 2\npress Choose\nwait 3\n"
        "click StartMission\nwait 21\nexpect text behind cover to dodge enemy fire.\n";
    auto hudAt45 = [&](const std::string& then) {
        ProgramRun r = Fireteam("run " + WriteScript(toLevelOne + then + "wait 16\n") + " --profile :memory:");
        EXPECT_EQ(r.status, 0) << r.out;
        const size_t at = r.out.find("[  45.00s] hud:");
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find('\n', at) - at);
    };
    const std::string idle = hudAt45("wait 0.55\n");
    const std::string fired = hudAt45("mouse down left\nwait 0.05\nmouse up left\nwait 0.5\n");
    ASSERT_FALSE(idle.empty());
    EXPECT_NE(fired, idle) << "the click fired no shot: " << fired;
}

}  // namespace
}  // namespace ft::test
