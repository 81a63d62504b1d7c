/*
 * Exercises window::Settings through real files and in memory. The file tests write into a fresh
 * temporary folder, load the result and check both the values and the warnings that Load collects
 * for lines it cannot use. The others check where the settings file is looked for, which depends
 * on the process environment, and how Bind, KeyFor and ActionOf agree on which key belongs to
 * which action.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/window/Parts.h"
#include "platform/window/Settings.h"

namespace ft::test {
namespace {

// mkdtemp fills in the X's in place, so the template must be a writable array. Its result points
// into that array and is copied into the returned string. Each successful call makes a new folder.
std::string TempDir() {
    char tmpl[] = "/tmp/fireteam-settings-XXXXXX";
    char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

TEST(WindowSettingsTest, SavedSettingsReadBackAndAMissingFolderIsMade) {
    window::Settings s;
    s.sensitivity = 0.235f;
    s.invertY = true;
    s.fieldOfView = 95;
    s.effectsVolume = 0.25f;
    s.fullscreen = true;
    s.vsync = false;
    s.resolutionScale = 0.75f;
    s.keys["reload"] = "T";
    // The space in this key name must survive the trip through the file.
    s.keys["sprint"] = "Left Ctrl";
    const std::string path = TempDir() + "/deep/fireteam/settings.ini";
    std::string error;
    ASSERT_TRUE(s.Save(path, error)) << error;

    window::Settings back;
    std::vector<std::string> warnings;
    ASSERT_TRUE(back.Load(path, warnings));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_FLOAT_EQ(back.sensitivity, 0.235f);
    EXPECT_TRUE(back.invertY);
    EXPECT_FLOAT_EQ(back.fieldOfView, 95);
    EXPECT_FLOAT_EQ(back.effectsVolume, 0.25f);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.vsync);
    EXPECT_FLOAT_EQ(back.resolutionScale, 0.75f);
    EXPECT_EQ(back.KeyFor("reload"), "T");
    EXPECT_EQ(back.KeyFor("sprint"), "Left Ctrl");
    back.RestoreDefaultKeys();
    EXPECT_EQ(back.KeyFor("reload"), "R");
    EXPECT_EQ(back.KeyFor("pause"), "Escape");
}

TEST(WindowSettingsTest, AHandEditedFileWithNonsenseKeepsTheGoodLinesAndSaysWhich) {
    const std::string path = TempDir() + "/settings.ini";
    std::ofstream(path) << "sensitivity = fast\n"
                           "field_of_view = 400\n"  // clamped
                           "invert_y = maybe\n"
                           "master_volume = 0.5\n"
                           "no equals sign here\n"
                           "colour = blue\n"
                           "[keys]\n"
                           "reload = G\n"
                           "teleport = X\n"
                           "jump =\n";
    window::Settings s;
    std::vector<std::string> warnings;
    ASSERT_TRUE(s.Load(path, warnings));
    // The six are the lines for sensitivity, invert_y, the missing equals sign, colour, teleport
    // and the empty jump. The 400 is clamped to 110 instead of refused, so it adds none.
    EXPECT_EQ(warnings.size(), 6u);
    EXPECT_NE(warnings.front().find(":1:"), std::string::npos) << warnings.front();
    EXPECT_FLOAT_EQ(s.sensitivity, window::Settings{}.sensitivity);
    EXPECT_FLOAT_EQ(s.fieldOfView, 110);
    EXPECT_FALSE(s.invertY);
    EXPECT_FLOAT_EQ(s.masterVolume, 0.5f);
    EXPECT_EQ(s.KeyFor("reload"), "G");
    // An empty binding leaves the default key in place.
    EXPECT_EQ(s.KeyFor("jump"), "Space");

    window::Settings none;
    EXPECT_FALSE(none.Load(TempDir() + "/absent.ini", warnings));  // defaults stand
}

// A file full of junk says so in a few short lines: once it printed a 20 MB line whole, and a
// warning for each of 500,000 bad lines. What is shown is escaped for the terminal.
TEST(WindowSettingsTest, AFloodOfBadLinesIsToldInAFewShortLines) {
    const std::string path = TempDir() + "/flood.ini";
    {
        // The inner scope closes the stream, so everything is flushed before Load opens the file.
        std::ofstream out(path);
        out << "colour = \x1b[2Jblue\n" << std::string(20'000'000, 'x') << "\nmaster_volume = 0.25\n";
        for (int i = 0; i < 100'000; ++i) out << "junk line " << i << "\n";
    }
    window::Settings s;
    std::vector<std::string> warnings;
    ASSERT_TRUE(s.Load(path, warnings));
    EXPECT_FLOAT_EQ(s.masterVolume, 0.25f) << "a good line among them still counts";
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_NE(warnings[0].find("colour = \\x1b[2Jblue"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("more bytes"), std::string::npos);
    // There are 100,002 bad lines: colour, the run of x's and 100,000 of junk. Five get a warning
    // of their own and the sixth warning counts the other 99,997.
    EXPECT_NE(warnings.back().find(": 99997 more lines skipped"), std::string::npos) << warnings.back();
    for (const std::string& w : warnings) EXPECT_LT(w.size(), 300u) << w.substr(0, 300);
}

TEST(WindowSettingsTest, TheFileLivesInTheUsersConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(window::DefaultSettingsPath(), "/tmp/xdg-here/fireteam/settings.ini");
    setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
    EXPECT_EQ(window::DefaultSettingsPath().find("relative"), std::string::npos);
    // The environment is shared by the whole process, so later tests would see the change.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Binding a key another action holds swaps the two; a mouse button or a number key binds like
// any other key.
TEST(WindowSettingsTest, BindingAKeyInUseSwapsItAndMouseButtonsAndNumbersBind) {
    window::Settings s;
    s.Bind("reload", "G");  // the grenade's key
    EXPECT_EQ(s.KeyFor("reload"), "G");
    EXPECT_EQ(s.KeyFor("grenade"), "R");
    s.Bind("grenade", "Mouse Middle");
    EXPECT_EQ(s.KeyFor("grenade"), "Mouse Middle");
    // Mouse Middle was free, so nothing took over R from grenade.
    EXPECT_EQ(s.ActionOf("R"), "");
    s.Bind("injection", "4");
    EXPECT_EQ(s.ActionOf("4"), "injection");
    // The action already holds this key, so there is nothing to swap.
    s.Bind("injection", "4");  // again: nothing else moves
    EXPECT_EQ(s.KeyFor("reload"), "G");
}

}  // namespace
}  // namespace ft::test
