// `fireteam play` in a real window on a virtual display (Xvfb, Mesa's software OpenGL): each
// test starts the program with a script and reads the screenshots it saves.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "app/Screenshot.h"

namespace ft::test {
namespace {

bool White(const uint8_t* c) { return c[0] > 225 && c[1] > 225 && c[2] > 225; }

int CountWhite(const Picture& p, Box b) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += White(p.at(x, y));
    return n;
}

// Pixels that differ clearly between two shots inside a box.
int CountChanged(const Picture& a, const Picture& b, Box box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const uint8_t *p = a.at(x, y), *q = b.at(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 40;
        }
    return n;
}

// A display for the program: the one we run under, else a private Xvfb of our own.
class Display {
public:
    Display() { Start(); }
    ~Display() { Stop(); }
    // A private server can lose the race for a display number to another test's starting at the
    // same moment (it then dies saying it cannot report its number): start another.
    void Restart() {
        Stop();
        Start();
    }
    bool own() const { return xvfb_ > 0; }
    const std::string& name() const { return name_; }

private:
    void Start() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            name_ = d;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) return;
        xvfb_ = pid;
        char buf[32] = {};
        ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n > 0) name_ = std::string(":") + std::string(buf, static_cast<size_t>(n)).substr(0, std::string(buf).find('\n'));
    }
    void Stop() {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        xvfb_ = -1;
        name_.clear();
    }
    std::string name_;
    pid_t xvfb_ = -1;
};

struct Played : ProgramRun {
    std::vector<Picture> shots;
};

std::string TempDir() {
    char tmpl[] = "/tmp/fireteam-play-XXXXXX";
    char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (display_.name().empty())
            GTEST_SKIP() << "no display: DISPLAY is unset and Xvfb could not be started (install xvfb)";
        dir_ = TempDir();
    }

    // Runs the program with `script`, saving a screenshot at each of `times` (play seconds).
    Played Play(const std::string& script, const std::vector<double>& times, const std::string& extra = "--level 1") {
        std::ofstream(dir_ + "/script.txt") << script;
        std::string shots;
        double last = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            shots += " --screenshot-at " + std::to_string(times[i]) + " " + dir_ + "/shot" + std::to_string(i) + ".png";
            last = std::max(last, times[i]);
        }
        shots += " --frames " + std::to_string(static_cast<int>(last * 60) + 3) + " 2>&1";
        Played r{RunOnDisplay([&] { return Program() + " --script " + dir_ + "/script.txt " + extra + shots; }), {}};
        for (size_t i = 0; i < times.size(); ++i) r.shots.push_back(Load(dir_ + "/shot" + std::to_string(i) + ".png"));
        return r;
    }

    // `fireteam play` on the test's display, with its own settings and no saved profile.
    std::string Program() const {
        return "DISPLAY=" + display_.name() + " SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" + dir_ + "/config " +
               // Mesa unloads its driver at exit, so leak reports from it name no module and
               // cannot be told from ours: the leak check is left to the headless tests.
               "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(FIRETEAM_BINARY_DIR) +
               "/fireteam play --profile :memory:";
    }

    // Runs the command `make` builds (it names the display); again on a new private display
    // when the window found none.
    ProgramRun RunOnDisplay(const std::function<std::string()>& make) {
        ProgramRun r = RunCommand(make());
        for (int retry = 0;
             retry < 3 && display_.own() && r.status == 3 && r.out.find("no X11 or Wayland display") != std::string::npos;
             ++retry) {
            display_.Restart();
            r = RunCommand(make());
        }
        return r;
    }

    static bool AllTaken(const Played& r) {
        for (auto& s : r.shots)
            if (!s.ok()) return false;
        return !r.shots.empty();
    }

    Display display_;
    std::string dir_;
};

// The briefing is dismissed first: until then the pointer belongs to the dialog.
const char* kStart = "wait 0.2\nclick StartMission\nwait 0.3\n";
// The first level's intro holds the crosshair, the pause button and the controls back for 12 s
// of play; the HUD's own tests look at it once it is all there.
const char* kStartPastIntro = "wait 0.2\nclick StartMission\nwait 11.8\n";
constexpr double kIntro = 11.5;  // what the intro adds before the HUD is complete

// 3D view only: below the top HUD row, above the bottom HUD row, clear of the gun.
Box World3d(int w, int h) { return {0, h / 8, w * 3 / 5, h * 3 / 4}; }

TEST_F(PlayTest, CrosshairSitsAtTheCentreAtAnyWindowSize) {
    for (auto [w, h] : {std::pair{1280, 720}, {900, 900}}) {
        Played r = Play(kStartPastIntro, {kIntro + 1.0}, "--level 1 --size " + std::to_string(w) + "x" + std::to_string(h));
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(AllTaken(r)) << r.out;
        const Picture& p = r.shots[0];
        ASSERT_EQ(p.w, w);
        ASSERT_EQ(p.h, h);
        const int cx = w / 2, cy = h / 2;
        const int arm = static_cast<int>(20.0f * std::min(w / 1920.0f, h / 1080.0f) * 1.5f);
        // Four white arms around an open middle.
        EXPECT_GT(CountWhite(p, {cx - arm - 4, cy - 2, cx - arm + 4, cy + 2}), 4) << w << "x" << h;
        EXPECT_GT(CountWhite(p, {cx + arm - 4, cy - 2, cx + arm + 4, cy + 2}), 4) << w << "x" << h;
        EXPECT_GT(CountWhite(p, {cx - 2, cy - arm - 4, cx + 2, cy - arm + 4}), 4) << w << "x" << h;
        EXPECT_GT(CountWhite(p, {cx - 2, cy + arm - 4, cx + 2, cy + arm + 4}), 4) << w << "x" << h;
        EXPECT_EQ(CountWhite(p, {cx - 3, cy - 3, cx + 3, cy + 3}), 0) << w << "x" << h;
    }
}

TEST_F(PlayTest, HudTextsAreDrawnWhereTheirWidgetsAre) {
    Played r = Play(kStartPastIntro, {kIntro + 1.0});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    const Picture& p = r.shots[0];
    // At 1280x720 the canvas is scaled by 2/3; each text keeps to its corner or edge.
    struct Where {
        const char* widget;
        Box box;
    };
    const Where texts[] = {
        {"Ammo (bottom right)", {1027, 634, 1254, 687}},
        {"KillsOfTotal (top middle)", {574, 8, 706, 46}},
        {"Timer (top middle)", {574, 50, 706, 78}},
        {"LevelNumber (top left)", {27, 48, 187, 78}},
        {"PauseButton caption (top right)", {1200, 13, 1264, 72}},
    };
    for (const Where& t : texts) EXPECT_GT(CountWhite(p, t.box), 30) << t.widget;
    // Where no widget is there is no text: the sky above the middle of the view.
    EXPECT_EQ(CountWhite(p, {300, 120, 980, 220}), 0);
}

TEST_F(PlayTest, AScriptedMouseMoveTurnsTheView) {
    Played r = Play(std::string(kStart) + "wait 1\nmouse move 400 0\n", {1.2, 1.45, 1.7});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    const Box view = World3d(1280, 720);
    // Standing still the view barely changes; after the move it is another view.
    EXPECT_LT(CountChanged(r.shots[0], r.shots[1], view), 200);
    EXPECT_GT(CountChanged(r.shots[1], r.shots[2], view), 5000);
}

TEST_F(PlayTest, AnArrivingSoldierAppearsInView) {
    // The first soldiers enter from the far side about 25 s into the mission; the player faces
    // them, and they come on across the yard from cover to cover.
    Played r = Play(kStart, {20.0, 24.5, 44.0});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    ASSERT_NE(r.out.find("enemy arrives"), std::string::npos) << r.out;
    const Box view{0, 720 / 8, 1280, 720 * 3 / 5};
    EXPECT_LT(CountChanged(r.shots[0], r.shots[1], view), 10) << "nothing moves before the arrival";
    EXPECT_GT(CountChanged(r.shots[1], r.shots[2], view), 30) << "a soldier is drawn once arrived";
}

TEST_F(PlayTest, ClickingThePauseButtonShowsThePauseMenuAndFreezesPlay) {
    const double t = kIntro;
    Played r = Play(std::string(kStartPastIntro) + "wait 2\nclick PauseButton\n", {t + 1.5, t + 2.4, t + 3.0, t + 4.5});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    const Box timer{574, 50, 706, 78};
    const Box menu{507, 273, 773, 447};  // the Resume, Restart and Home buttons
    // Before the click the clock runs and no menu is up.
    EXPECT_GT(CountChanged(r.shots[0], r.shots[1], timer), 10);
    EXPECT_GT(CountChanged(r.shots[1], r.shots[2], menu), 2000) << "the pause menu is shown";
    EXPECT_GT(CountWhite(r.shots[2], {440, 180, 840, 250}), 100) << "its title";
    // Paused, nothing moves: the same frame a second and a half later, but for the gift's
    // countdown (bottom left), which runs on the device's clock.
    EXPECT_EQ(CountChanged(r.shots[2], r.shots[3], {0, 0, 1280, 620}), 0);
    EXPECT_EQ(CountChanged(r.shots[2], r.shots[3], {360, 620, 1280, 720}), 0);
}

TEST_F(PlayTest, AFireKeyPressRemovesARoundFromTheAmmunitionLabel) {
    const double t = kIntro;
    Played r =
        Play(std::string(kStartPastIntro) + "wait 1\nmouse down left\nwait 0.05\nmouse up left\n", {t + 1.2, t + 1.4, t + 1.8});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    const Box ammo{1027, 634, 1254, 687};
    EXPECT_EQ(CountChanged(r.shots[0], r.shots[1], ammo), 0) << "untouched, the count holds";
    EXPECT_GT(CountChanged(r.shots[1], r.shots[2], ammo), 20) << "one shot, another count";
}

bool Flash(const uint8_t* c) { return c[0] > 240 && c[1] > 215 && c[2] > 120; }

int CountFlash(const Picture& p, Box b) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += Flash(p.at(x, y));
    return n;
}

// The mean grey level over a box.
double MeanLevel(const Picture& p, Box b) {
    double sum = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) sum += (p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2]) / 3.0;
    return sum / ((b.x1 - b.x0) * (b.y1 - b.y0));
}

TEST_F(PlayTest, OneShotShowsItsMuzzleFlashAtTheGunAndLeavesItsImpactWhereTheCrosshairWas) {
    // Looking down at the ground a few metres ahead, one round.
    const double t = kIntro + 1.5;
    Played r = Play(std::string(kStartPastIntro) + "mouse move 0 300\nwait 1\nmouse down left\nwait 0.05\nmouse up left\n",
                    {t - 0.1, t + 0.02, t + 0.6});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    const Box muzzle{680, 370, 900, 560};  // round the end of the barrel, clear of the crosshair
    EXPECT_LT(CountFlash(r.shots[0], muzzle), 20) << "no flash before the shot";
    EXPECT_GT(CountFlash(r.shots[1], muzzle), 300) << "the frame after it";
    EXPECT_LT(CountFlash(r.shots[2], muzzle), 20) << "gone by the next shot's time";
    // The crosshair itself is the same in both: what changed round it is the impact and its hole.
    const Box aimed{580, 290, 700, 380};
    EXPECT_GT(CountChanged(r.shots[0], r.shots[2], aimed), 15);
    EXPECT_EQ(CountChanged(r.shots[0], r.shots[2], {0, 450, 500, 620}), 0) << "the rest of the view is still";
    // The flash lights the ground round the player for its frame, far from the flash itself.
    const Box ground{100, 450, 500, 620};
    EXPECT_GT(MeanLevel(r.shots[1], ground), MeanLevel(r.shots[0], ground) + 8);
}

TEST_F(PlayTest, WithNoSoundDeviceThePlayGoesOnAndSaysSoOnce) {
    std::ofstream(dir_ + "/script.txt") << kStart << "wait 1\nmouse down left\nwait 0.3\nmouse up left\nwait 1\n";
    ProgramRun r = RunOnDisplay([&] {
        std::string cmd = Program() + " --script " + dir_ + "/script.txt --level 1 --frames 180 2>&1";
        return cmd.replace(cmd.find("SDL_AUDIODRIVER=dummy"), 21, "SDL_AUDIODRIVER=no-such-device");
    });
    ASSERT_EQ(r.status, 0) << r.out;
    size_t said = 0;
    for (size_t at = r.out.find("without sound"); at != std::string::npos; at = r.out.find("without sound", at + 1)) ++said;
    EXPECT_EQ(said, 1u) << r.out;
}

TEST_F(PlayTest, TheSettingsScreenPausesThePlayAndSavesWhatWasSetWhenClosed) {
    const double t = kIntro;
    Played r =
        Play(std::string(kStartPastIntro) + "wait 0.5\nkey press F3\nkey press F10\nwait 0.5\nkey press Escape\nwait 0.3\n",
             {t + 0.9, t + 1.6, t + 2.0});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    // The settings window stands over the middle of the view, the figures in the corner.
    EXPECT_GT(CountChanged(r.shots[0], r.shots[1], {400, 40, 880, 680}), 50000);
    EXPECT_GT(CountChanged(r.shots[0], r.shots[1], {0, 0, 300, 80}), 1000);
    std::ifstream saved(dir_ + "/config/fireteam/settings.ini");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("sensitivity = "), std::string::npos) << "saved on close";
    EXPECT_NE(text.find("[keys]\nforward = W"), std::string::npos) << text;
    // Closed, the game stays paused under its pause menu until the player resumes.
    EXPECT_GT(CountWhite(r.shots[2], {440, 180, 840, 250}), 100) << "the pause menu's title";
}

TEST_F(PlayTest, TheGameStartsAtTheConsentScreenAndTheMenuIsPlayedWithTheMouse) {
    // The first run asks for consent; then the welcome panel and the calendar's first reward
    // cover the menu, one after the other, until they are closed.
    Played r = Play(
        "wait 0.5\nclick Accept\nwait 7.5\nclick Play\nclick Close\nwait 0.2\nclick ClaimReward\nwait 0.2\nclick "
        "CloseCalendar\n"
        "wait 0.3\nclick Play\n",
        {2.5, 8.3, 13.5}, "");
    ASSERT_EQ(r.status, 1) << "a line not carried out fails the run, as headless: " << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    EXPECT_NE(r.out.find("scene: the consent screen"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("script line 4: nothing takes a click at 'Play'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("analytics: Start \"LevelSelection\""), std::string::npos) << r.out;
    const Box top{400, 10, 880, 70};
    EXPECT_GT(CountChanged(r.shots[0], r.shots[1], {0, 0, 1280, 720}), 100000) << "the splash gives way to the menu";
    EXPECT_GT(CountWhite(r.shots[2], top), 300) << "the level screen's title";
    EXPECT_GT(CountChanged(r.shots[1], r.shots[2], {40, 180, 1240, 620}), 100000) << "the level grid";
}

// A gamepad as SDL sees one plugged in (a virtual pad): it plays the mission with its sticks and
// triggers, and pulling it out pauses.
TEST_F(PlayTest, AVirtualPadMovesAimsFiresAndItsUnplugPauses) {
    const double t = kIntro + 0.5;
    const std::string script =
        "pad plug\nwait 0.2\npad press a\nwait 11.8\n"  // the briefing's first button starts the mission
        "pad axis lefty -1\nwait 1\npad axis lefty 0\nwait 0.3\n"  // forward for a second
        "pad axis rightx 1\nwait 0.4\npad axis rightx 0\nwait 0.3\n"  // a turn
        "pad axis righttrigger 1\nwait 0.1\npad axis righttrigger 0\nwait 0.5\n"  // a shot
        "pad unplug\nwait 1.5\n";
    Played r = Play(script, {t - 0.1, t + 0.9, t + 1.25, t + 1.65, t + 1.95, t + 2.5, t + 3.2, t + 3.9});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    EXPECT_NE(r.out.find("window: gamepad connected: Virtual pad (plays)"), std::string::npos) << r.out;
    const Box view = World3d(1280, 720);
    EXPECT_GT(CountChanged(r.shots[0], r.shots[1], view), 3000) << "the left stick walks the player on";
    EXPECT_GT(CountChanged(r.shots[2], r.shots[3], view), 5000) << "the right stick turns the view";
    const Box ammo{1027, 634, 1254, 687};
    EXPECT_GT(CountChanged(r.shots[4], r.shots[5], ammo), 20) << "the right trigger fires a round";
    EXPECT_NE(r.out.find("window: gamepad disconnected"), std::string::npos) << r.out;
    EXPECT_GT(CountWhite(r.shots[6], {440, 180, 840, 250}), 100) << "unplugged, the pause menu is up";
    EXPECT_EQ(CountChanged(r.shots[6], r.shots[7], {0, 0, 1280, 620}), 0) << "and play stands still";
}

// With nothing but a pad, a new player accepts the consent and reaches the menu, where the D-pad
// moves the focus ring from button to button.
TEST_F(PlayTest, AVirtualPadPressesThroughTheConsentAndMovesTheMenusFocus) {
    const std::string script =
        "pad plug\nwait 0.5\npad press a\nwait 8\npad press dpdown\nwait 0.5\npad press dpdown\nwait 0.5\n";
    Played r = Play(script, {8.4, 8.9, 9.4}, "");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    EXPECT_NE(r.out.find("analytics: Start \"MainMenu\""), std::string::npos) << "A accepted the consent: " << r.out;
    EXPECT_GT(CountChanged(r.shots[0], r.shots[1], {0, 0, 1280, 720}), 200) << "the first move shows the ring";
    EXPECT_GT(CountChanged(r.shots[1], r.shots[2], {0, 0, 1280, 720}), 200) << "the next moves it on";
}

// A match recorded in the window replays headless to the same game: the transcripts' events agree
// line for line (the window's own lines, the script's and the closing figures aside). A replay
// from another version is refused.
TEST_F(PlayTest, ARecordedMatchReplaysHeadlessToTheSameTranscript) {
    const std::string script =
        "wait 0.2\nclick StartMission\nwait 12\nkey down W\nmouse move 120 -10\nwait 1\nkey up W\n"
        "mouse down left\nwait 0.5\nmouse up left\npad plug\npad axis rightx 0.6\nwait 0.5\npad axis rightx 0\n"
        "pad press x\nwait 1\nkey press G\nwait 14\n";
    std::ofstream(dir_ + "/script.txt") << script;
    const std::string replay = dir_ + "/match.replay";
    ProgramRun played = RunOnDisplay([&] {
        return Program() + " --level 1 --size 640x360 --frames 1800 --script " + dir_ + "/script.txt --record " + replay +
               " 2>&1";
    });
    ASSERT_EQ(played.status, 0) << played.out;
    ASSERT_NE(played.out.find("replay written to " + replay + " (1800 frames)"), std::string::npos) << played.out;
    ProgramRun replayed = Fireteam("run " + replay + " --profile :memory:");
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    auto events = [](const std::string& out) {
        std::vector<std::string> kept;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[", 0) == 0 && line.find("] line ") == std::string::npos &&
                line.find("] window: ") == std::string::npos)
                kept.push_back(line);
        return kept;
    };
    const std::vector<std::string> a = events(played.out), b = events(replayed.out);
    EXPECT_GT(a.size(), 20u) << played.out;
    EXPECT_EQ(a, b) << played.out << "\n----\n" << replayed.out;
    EXPECT_NE(replayed.out.find("enemy arrives"), std::string::npos) << replayed.out;

    std::ifstream in(replay);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\nversion ");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, text.find('\n', at + 1) - at, "\nversion 0.0.1");
    std::ofstream(dir_ + "/old.replay") << text;
    ProgramRun old = Fireteam("run " + dir_ + "/old.replay --profile :memory:");
    EXPECT_EQ(old.status, 2);
    EXPECT_NE(old.out.find("was recorded by fireteam 0.0.1"), std::string::npos) << old.out;
    EXPECT_EQ(old.out.find('\n'), old.out.size() - 1) << "one line: " << old.out;
}

// The pause menu's "Save replay" keeps the match so far; the replay plays headless up to the press.
TEST_F(PlayTest, SaveReplayOnThePauseMenuKeepsTheMatchSoFar) {
    std::ofstream(dir_ + "/script.txt") << std::string(kStartPastIntro) +
                                               "key down W\nwait 1\nkey up W\nclick PauseButton\nwait 0.3\n"
                                               "click SaveReplay\nwait 0.3\nquit\n";
    ProgramRun r = RunOnDisplay([&] {
        return "XDG_DATA_HOME=" + dir_ + "/data " + Program() + " --level 1 --size 640x360 --script " + dir_ +
               "/script.txt 2>&1";
    });
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string saved = "replay saved to " + dir_ + "/data/fireteam/replays/";
    const size_t at = r.out.find(saved);
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string file = r.out.substr(at + 16, r.out.find('\n', at) - at - 16);
    ProgramRun replayed = Fireteam("run " + file + " --profile :memory:");
    EXPECT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("press EndScreens/PauseMenu/SaveReplay"), std::string::npos) << replayed.out;
    EXPECT_NE(replayed.out.find("script: ended at GamePlayLevelBased"), std::string::npos) << replayed.out;
}

// Watching: the autopilot plays the first mission in the window to its result, at four times the
// speed, with its note on screen, and the run closes once the match is over.
TEST_F(PlayTest, WatchingTheAutopilotPlaysTheFirstMissionToItsResult) {
    const std::string shot = dir_ + "/watch.png";
    ProgramRun r = RunOnDisplay([&] {
        return Program() + " --watch --level 1 --speed 4 --quit-at-end --size 640x360 --frames 20000 --screenshot-at 12 " +
               shot + " 2>&1";
    });
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("result: won in GamePlayLevelBased"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("kill: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("frames 20000"), std::string::npos) << "it closed at the result: " << r.out;
    const Picture p = Load(shot);
    ASSERT_TRUE(p.ok()) << r.out;
    EXPECT_GT(CountWhite(p, {0, 330, 640, 360}), 200) << "the autopilot's note along the bottom";
}

// The README's walk: a new player's first launch to the first mission's win screen in the window,
// with a picture of every screen on the way, from the script that ships with it.
TEST_F(PlayTest, FirstLaunchToTheFirstWinScreenWithAPictureOfEveryScreen) {
    // As the README runs it, its pictures into a folder of their own (never over the tracked
    // ones in docs/), the window closed after the last line. The mission is long; pictures are
    // drawn whenever asked for, the frames between only now and then.
    const std::string pictures = dir_ + "/pictures";
    auto tracked = [] {
        std::ifstream in(FIRETEAM_SOURCE_DIR "/docs/win.png", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string before = tracked();
    ProgramRun r = RunOnDisplay([&] {
        return "cd " FIRETEAM_SOURCE_DIR " && timeout -s KILL 600 env " + Program() +
               " --size 640x360 --draw-every 15 --script docs/first-mission.script --quit-at-end --pictures " + pictures +
               " 2>&1";
    });
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("error: script line"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("script: ended at GamePlayLevelBased, 0 lines not carried out"), std::string::npos) << r.out;
    EXPECT_EQ(tracked(), before) << "the README's own picture is left alone";
    const char* screens[] = {"consent", "splash", "profile", "daily-reward", "menu", "levels", "store", "mission", "win"};
    Picture last;
    for (const char* screen : screens) {
        SCOPED_TRACE(screen);
        Picture p = Load(pictures + "/" + screen + ".png");
        ASSERT_TRUE(p.ok()) << r.out;
        EXPECT_EQ(p.w, 640);
        if (last.ok()) {
            EXPECT_GT(CountChanged(last, p, {0, 0, 640, 360}), 640 * 360 / 50) << "a new screen each time";
        }
        last = std::move(p);
    }
}

// The name box takes the keyboard in the window as headless, and shows what was typed.
TEST_F(PlayTest, TheNameIsTypedInTheWindow) {
    Played r = Play(
        "load MainMenu\nwait 0.2\nclick NameInput\ntype Alex\nwait 0.5\nclick Avatars/Avatar2\nwait 0.2\n"
        "expect avatarnameis Alex\nexpect text Alex\n",
        {0.1, 0.7}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(AllTaken(r)) << r.out;
    EXPECT_GT(CountChanged(r.shots[0], r.shots[1], {740, 345, 1000, 390}), 50) << "the typed name appears in its box";
}

// One script ends alike in the window and headless: the same closing lines and exit status. The
// menu's Exit closes the window as it ends the headless run.
TEST_F(PlayTest, AScriptEndsAsItDoesHeadless) {
    std::ofstream(dir_ + "/exit.script") << "wait 0.5\npress NoSuchButton\nload MainMenu\npress Exit\nwait 3\n";
    // Without the Exit the window would run to its frame limit and end otherwise.
    ProgramRun window = RunOnDisplay([&] { return Program() + " --frames 900 --script " + dir_ + "/exit.script 2>&1"; });
    ProgramRun headless =
        RunCommand(std::string(FIRETEAM_BINARY_DIR) + "/fireteam run " + dir_ + "/exit.script --profile :memory: 2>&1");
    const std::string closing = "script: the game was quit from the menu\nscript: ended at MainMenu, 1 line not carried out\n";
    EXPECT_EQ(headless.status, 1) << headless.out;
    EXPECT_NE(headless.out.find(closing), std::string::npos) << headless.out;
    EXPECT_EQ(window.status, 1) << window.out;
    EXPECT_NE(window.out.find(closing), std::string::npos) << window.out;
    EXPECT_EQ(window.out.find("line 5: wait"), std::string::npos) << window.out;
}

}  // namespace
}  // namespace ft::test
