// How the battlefields look, read from the program's own screenshots in a real window on the
// virtual display: a textured ground, a sky that is not one colour, a crate's shadow on open
// ground, and each battlefield its own picture.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "app/Screenshot.h"

namespace ft::test {
namespace {

float MeanLum(const Picture& p, Box b) {
    double s = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) s += p.lum(x, y);
    return static_cast<float>(s / ((b.x1 - b.x0) * (b.y1 - b.y0)));
}

// Mean difference between horizontally neighbouring pixels: near 0 on a flat-shaded face, a few
// levels on a textured one.
float LocalVariation(const Picture& p, Box b) {
    double s = 0;
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x + 1 < b.x1; ++x, ++n) s += std::fabs(p.lum(x, y) - p.lum(x + 1, y));
    return static_cast<float>(s / n);
}

class WorldLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) GTEST_SKIP() << "no display: run the tests under xvfb-run";
        char tmpl[] = "/tmp/fireteam-look-XXXXXX";
        dir_ = mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    // Plays `script` with `options` in a 1920x1080 window and returns the shot taken at `at` s.
    Picture Shot(const std::string& name, const std::string& options, const std::string& script, double at) {
        std::ofstream(dir_ + "/" + name + ".txt") << script;
        const std::string png = dir_ + "/" + name + ".png";
        ProgramRun r = RunCommand(
            "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + dir_ + "/config ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
            FIRETEAM_BINARY_DIR + "/fireteam play --profile :memory: --size 1920x1080 " + options +
            " --draw-every 10 --script " + dir_ + "/" + name + ".txt --screenshot-at " + std::to_string(at) + " " + png +
            " --frames " + std::to_string(static_cast<int>(at * 60) + 3) + " 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
        Picture p = Load(png);
        EXPECT_TRUE(p.ok()) << name << ": no screenshot\n" << r.out;
        return p;
    }
    std::string dir_;
};

// Scripts end before their shot is due: a run stops at the shot's frame.
const char* kStart = "wait 0.2\nclick StartMission\nwait 1.0\n";

// The yard at the start of level 1, the player at the south end looking north: the sky above
// the far wall, the ground between the player and the front line.
TEST_F(WorldLookTest, TheSkyChangesTowardTheHorizonAndTheGroundIsTextured) {
    const Picture p = Shot("yard", "--level 1", kStart, 1.5);
    ASSERT_TRUE(p.ok());
    // Sky: darker and bluer overhead than at the horizon (the far wall's top is near row 520).
    const Box high{200, 230, 700, 260}, low{200, 470, 700, 500};
    EXPECT_GT(MeanLum(p, low) - MeanLum(p, high), 8.0f) << "the sky is one colour";
    const uint8_t* top = p.at(450, 245);
    EXPECT_GT(top[2], top[0] + 10) << "the sky overhead is not blue";
    // Ground: the left half between the player and the front line, clear of the HUD and the gun.
    const Box ground{100, 760, 700, 880};
    EXPECT_GT(LocalVariation(p, ground), 1.5f) << "the ground is flat colour";
}

// The player walks up to the middle crate of the front line, which stands on open ground; the
// yard's sun is low in the west, so the crate's shadow lies on the ground east of it (to the
// player's right) and the ground west of it is in the sun.
TEST_F(WorldLookTest, ACrateOnOpenGroundCastsItsShadowAwayFromTheSun) {
    const Picture p =
        Shot("crate", "--level 1", "wait 0.2\nclick StartMission\nwait 0.3\nkey down W\nwait 2.2\nkey up W\nwait 0.3\n", 3.1);
    ASSERT_TRUE(p.ok());
    // Eye at (0, 1.8, -35.2) looking north; the crate's front face at z -24.6, 1.2 m either side
    // of the middle. Ground 0.3 to 0.9 m beside it, 0.1 to 0.6 m behind its front face, projected
    // with the 70-degree view (771 pixels of focal length at 1080 rows).
    const Box shade{1068, 664, 1105, 670}, sun{815, 664, 852, 670};
    const float inShade = MeanLum(p, shade), inSun = MeanLum(p, sun);
    EXPECT_LT(inShade, inSun * 0.75f) << "shade " << inShade << " sun " << inSun;
}

// Every battlefield at its start: no two pictures alike (compared on a coarse grid of colours).
TEST_F(WorldLookTest, EachBattlefieldIsItsOwnPicture) {
    const std::map<std::string, std::string> places = {
        {"yard", "--level 1"},
        {"arabian", "--map 1 --level 1"},
        {"china", "--map 3 --level 1"},
        {"survival", "--map 2 --level 1"},
        {"arena", "--tdm easy --coins 5000"},
        {"forest", ""},
    };
    std::map<std::string, std::vector<float>> grids;
    for (const auto& [name, options] : places) {
        // Free mode opens late in the game: its scene is loaded straight from the start screen.
        // The deathmatch and survival have no briefing to dismiss.
        const std::string script = name == "arena" || name == "survival" ? "wait 1.0\n"
                                   : name == "forest" ? "load GamePlayFree\nwait 0.5\nclick StartMission\nwait 1.0\n"
                                                      : kStart;
        const Picture p = Shot(name, options, script, name == "forest" ? 2.0 : 1.5);
        ASSERT_TRUE(p.ok()) << name;
        std::vector<float>& g = grids[name];
        for (int gy = 0; gy < 9; ++gy)
            for (int gx = 0; gx < 16; ++gx)
                for (int c = 0; c < 3; ++c) {
                    double s = 0;
                    for (int y = gy * 120; y < gy * 120 + 120; y += 4)
                        for (int x = gx * 120; x < gx * 120 + 120; x += 4) s += p.at(x, y)[c];
                    g.push_back(static_cast<float>(s / 900.0));
                }
    }
    for (auto a = grids.begin(); a != grids.end(); ++a)
        for (auto b = std::next(a); b != grids.end(); ++b) {
            double d = 0;
            for (size_t i = 0; i < a->second.size(); ++i) d += std::fabs(a->second[i] - b->second[i]);
            d /= static_cast<double>(a->second.size());
            EXPECT_GT(d, 10.0) << a->first << " and " << b->first << " look alike";
        }
}

}  // namespace
}  // namespace ft::test
