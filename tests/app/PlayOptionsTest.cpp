// `fireteam play`'s options: the strict parser of every command, and a refusal for what play cannot honour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlayOptions.h"
#include "app/ProgramRun.h"

namespace ft::test {
namespace {

// Checks command-line parsing at two levels: in-process, by handing argument lists to the parser,
// and end to end, by running the program and reading its output and exit status. Parse puts the
// two command words before each list and passes back the parser's optional result. A refusal is an
// empty optional with its reason left in the caller's error string, so the tests look at both.
std::optional<app::PlayOptions> Parse(const std::vector<std::string>& args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("fireteam"), const_cast<char*>("play")};
    // The pointers borrow the text of args, which outlives the parser call; copying each string
    // into a loop local would leave them dangling.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    return app::ParsePlayOptions(static_cast<int>(argv.size()), argv.data(), 2, error);
}

TEST(PlayOptionsTest, BadOrUnhonourableOptionsAreRefusedInOneLine) {
    struct Case {
        std::vector<std::string> args;
        // A fragment to be found anywhere in the error, so the wording around it can change
        // freely.
        const char* mentions;
    };
    const Case cases[] = {
        // Autoplay's own options that a window cannot honour.
        {{"--levels", "3"}, "unknown option '--levels'"},
        {{"--max-seconds", "60"}, "unknown option '--max-seconds'"},
        {{"--free-seconds", "60"}, "unknown option '--free-seconds'"},
        {{"--size", "1280x"}, "--size needs a window size WxH"},
        {{"--size", "+1280x720"}, "not '+1280x720'"},
        {{"--size", "100x100"}, "not '100x100'"},
        {{"--size", "1280x720", "--size", "640x360"}, "--size is given twice"},
        {{"--frames", "0"}, "--frames needs a whole number from 1"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs 2 values (T FILE"},
        {{"--screenshot-at", "x", "a.png"}, "not 'x a.png'"},
        {{"--screenshot-at=1", "a.png"}, "--screenshot-at takes 2 values"},
        {{"--draw-every", "5"}, "give it with --script"},
        {{"--script", "s", "--draw-every", "61"}, "from 1 to 60"},
        {{"--free", "--level", "2"}, "--free plays free mode"},
        {{"--tdm", "easy", "--map", "1"}, "--tdm plays a team deathmatch"},
        {{"--map", "2", "--level", "11"}, "1 to 10"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error).has_value()) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    std::string error;
    // Mixes the separate and the = form of giving a value, and repeats --screenshot-at, which adds
    // a shot each time, whereas a second --size is refused above.
    auto o = Parse({"--screenshot-at", "1.5", "a.png", "--size=640x360", "--screenshot-at", "3", "b.png", "--script", "s.txt",
                    "--draw-every", "15", "--free", "--seed", "9"},
                   error);
    ASSERT_TRUE(o.has_value()) << error;
    ASSERT_EQ(o->shots.size(), 2u);
    EXPECT_DOUBLE_EQ(o->shots[0].at, 1.5);
    EXPECT_EQ(o->shots[1].path, "b.png");
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 360);
    EXPECT_EQ(o->drawEvery, 15);
    EXPECT_TRUE(o->straightIn && o->game.free);
    EXPECT_EQ(o->game.seed, 9u);
    // With no arguments argc is 2, equal to the start index, so only defaults come back.
    o = Parse({}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_FALSE(o->straightIn) << "no match named: from the consent screen";
}

// Refused before any window opens: no display is needed, and the status is that of bad input.
TEST(PlayOptionsTest, TheProgramRefusesWithOneLineAndStatus2) {
    ProgramRun r = Fireteam("play --levels 3 --profile :memory:");
    EXPECT_EQ(r.status, 2) << r.out;
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(r.out.rfind("fireteam play: unknown option '--levels'", 0), 0u) << r.out;
    // The first newline must be the last character: exactly one line, properly ended. Empty output
    // would also pass, as both sides wrap to npos, but the prefix test above rules that out.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    r = Fireteam("play --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--screenshot-at T FILE"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ft::test
