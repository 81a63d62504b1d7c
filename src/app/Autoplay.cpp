/*
 * Runs the autoplay command: reads its options, then plays either the whole game or one match and
 * returns an exit status. A single match has two loops that share one frame budget: the first
 * drives the screens until a mission is entered, the second lets the autopilot play until a result
 * shows and the end screen has settled. In both, input is decided before the world ticks and the
 * transcript is written after. The status is 0 for a finished match or a spell of free mode, 1
 * when time ran out, 2 for a refusal and 3 when the profile was not saved.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/AutoplayOptions.h"
#include "app/MatchEnd.h"
#include "app/ScreenPilot.h"
#include "app/Session.h"
#include "app/Transcript.h"
#include "app/WholeGame.h"
#include "content/LevelTable.h"
#include "content/Scenes.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/rewards/MissionCompleteHandlerScript.h"

namespace ft::app {

namespace {
// Both loops step the world by this fixed amount, however long a frame takes to compute.
constexpr float kFrame = 1.0f / 60.0f;

// Index of the highest playable level of `map` on this profile.
int UnlockedLevelIndex(const ProfileStore& profile, int map) {
    std::string key;
    int cap = 0;
    // A map without an unlock key yields 0, which leaves just its first level open.
    return MissionCompleteHandlerScript::UnlockKeyOf(map, key, cap) ? profile.GetInt(key) : 0;
}

// One match, entered through the screens.
int RunOneMatch(const AutoplayOptions& opt) {
    auto session = Session::Open(opt, "autoplay");
    if (!session) return 2;
    ProfileStore& profile = session->profile();
    // Null when no file backs the profile, so each use below is guarded.
    SqliteProfileStore* file = session->file();
    if (opt.tdm < 0 && !opt.free) {
        const int unlocked = UnlockedLevelIndex(profile, opt.map);
        // Levels count from 1 and the stored index from 0: with 2 stored, level 3 passes (2 > 2 is
        // false) and level 4 is refused.
        if (opt.level - 1 > unlocked)
            return session->Refuse("level " + std::to_string(opt.level) + " of map " + std::to_string(opt.map) +
                                   " is locked (accepted: 1 to " + std::to_string(unlocked + 1) + " on this profile)");
    }
    // Seeds a profile that has no coin entry yet; an existing balance, even zero, is left alone.
    if (opt.coins >= 0 && !profile.HasKey(keys::Coins)) profile.SetInt(keys::Coins, opt.coins);
    const int levelIndex = opt.level - 1;
    // Indexed by opt.tdm, where a negative value means no team deathmatch.
    static const char* const kDifficulty[] = {"easy", "medium", "hard"};

    World& world = session->world();
    Transcript transcript(world, stdout, opt.quiet);

    // The front end: from the consent screen through the splash, the menu, the level screen and the store, by their buttons.
    world.LoadScene(content::kConsentScene);
    const int map = opt.free ? content::kFreeModeMap : opt.map;
    ScreenPilot screens(world, {map, opt.free ? 0 : levelIndex, opt.tdm, {}},
                        [&](const std::string& s) { transcript.Event(s); });
    if (file) file->HoldWrites(true);  // the screens' choices count once a match starts
    // One budget for screens and match together: 600 s gives about 36000 frames, and if the
    // screens use 1200, some 34800 remain to play.
    const int maxFrames = static_cast<int>(opt.maxSeconds / kFrame);
    bool stoppedUnsaved = false;
    // Declared outside the loop because the match loop carries on from this count.
    int frame = 0;
    for (; frame < maxFrames; ++frame) {
        screens.BeforeFrame(kFrame);
        if (screens.done() || !screens.failure().empty()) break;
        world.Tick(kFrame);
        transcript.AfterFrame();
        session->RelayLog(transcript);
    }
    if (!screens.done()) {
        // Out of time is the status of a match that did not end in time (1); a refusal is 2.
        if (screens.failure().empty())
            return session->Refuse("the screens did not lead into a mission within --max-seconds " +
                                       std::to_string(static_cast<int>(opt.maxSeconds)),
                                   1);
        const std::string why = screens.failure();
        if (opt.tdm >= 0)
            return session->Refuse("cannot enter the " + std::string(kDifficulty[opt.tdm]) + " team deathmatch: " + why +
                                   " (a blank profile can start with --coins N)");
        if (opt.free) return session->Refuse("cannot enter free mode: " + why + " (it opens with War Zone level 10)");
        return session->Refuse(why);
    }
    // Writes must be released before the save, so that what was chosen on the screens goes with
    // it.
    if (file) file->HoldWrites(false);
    profile.Save();
    // Read after the screens, so an entry fee or a purchase there does not lower the coins
    // reported for the match.
    const int coinsBefore = profile.GetInt(keys::Coins);
    if (opt.tdm >= 0) {
        transcript.Line("scene: TDM, team deathmatch " + std::string(kDifficulty[opt.tdm]) + ", entry fee " +
                        std::to_string(screens.feePaid()) + " coins, gun " + screens.gunTaken() + ", seed " +
                        std::to_string(opt.seed));
    } else if (opt.free) {
        transcript.Line("scene: " + world.activeScene().name + ", free mode, gun " + screens.gunTaken() + ", seed " +
                        std::to_string(opt.seed));
    } else {
        transcript.Line("scene: " + world.activeScene().name + ", map " + std::to_string(opt.map) + " (" +
                        content::MapName(opt.map) + ")" + ", level " + std::to_string(opt.level) + " (index " +
                        std::to_string(levelIndex) + "), gun " + screens.gunTaken() + ", seed " + std::to_string(opt.seed));
    }
    Autopilot pilot(world, opt.seed);
    const EndScreens endScreens(world);
    // The world's clock already ran during the screens, so match time is taken as a difference
    // from here.
    const double matchStart = world.time().unscaledTime;

    auto t0 = std::chrono::steady_clock::now();
    std::string result;
    double endAt = -1;
    for (; frame < maxFrames; ++frame) {
        // Once there is a result the controls are left alone, but the world keeps ticking so the
        // end screen can play out.
        if (result.empty()) {
            screens.InMission(kFrame);
            pilot.BeforeFrame(kFrame);
        }
        world.Tick(kFrame);
        transcript.AfterFrame();
        session->RelayLog(transcript);
        if (result.empty()) {
            result = endScreens.Result();
            // Set once, on the frame the result first appears; the waits below count from it.
            if (!result.empty()) endAt = world.time().unscaledTime;
        } else if (world.time().unscaledTime - endAt > 3.0) {
            break;  // the end screen has settled (tally, unlock, coin count-up)
        } else if (world.time().unscaledTime - endAt > 1.0) {
            // With a result at 80 s, this is called each frame from just after 81 s until the loop
            // leaves just after 83 s.
            pilot.OnEndScreen();
        }
        if (file && file->GaveUp()) {
            stoppedUnsaved = true;  // nothing more will be saved: say so and stop rather than play on
            break;
        }
    }
    profile.Save();
    const bool saved = session->Saved();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Widened before subtracting, so the difference cannot overflow an int; it is negative if the
    // match cost coins.
    const long long coinsPaid = static_cast<long long>(profile.GetInt(keys::Coins)) - coinsBefore;
    if (stoppedUnsaved) {
        transcript.Line("result: " + (result.empty() ? std::string("unfinished") : result) + ", play stopped after " +
                        std::to_string(static_cast<int>(world.time().unscaledTime)) +
                        " s: the saved profile cannot be written");
    } else if (result.empty() && opt.free) {
        // Free mode never ends by itself: the session is the time played, read off the streak panel.
        auto shown = [&](const char* name) {
            GameObject* o = world.Find(name);
            Text* t = o ? o->GetComponent<Text>() : nullptr;
            // A panel that is missing or has no text reads as a question mark rather than stopping
            // the report.
            return t ? t->text : std::string("?");
        };
        const std::string played = "played " + std::to_string(static_cast<int>(world.time().unscaledTime - matchStart)) +
                                   " s of free mode (streak " + shown("PlayerStreak") + ", best " + shown("BestStreak") + ")";
        transcript.Line(ResultLine(played, transcript, coinsPaid, pilot));
        // Set after the line is written, and needed for the status: an empty result would return
        // 1.
        result = "played";
    } else if (result.empty()) {
        transcript.Line("result: unfinished after " + std::to_string(static_cast<int>(opt.maxSeconds)) + " s");
    } else {
        transcript.Line(ResultLine(result, transcript, coinsPaid, pilot));
    }
    if (!saved) session->ReportUnsaved(transcript);
    // The match against the wall-clock time it took (the screens before it are in neither).
    transcript.Line(Session::WallClockLine(world.time().unscaledTime - matchStart, wall));
    // An unsaved profile outranks the outcome: even a finished match returns 3.
    if (!saved) return 3;
    return result.empty() ? 1 : 0;
}
}  // namespace

int RunAutoplay(int argc, char** argv, int first) {
    std::string error;
    auto parsed = ParseAutoplayOptions(argc, argv, first, error);
    if (!parsed) {
        std::fprintf(stderr, "fireteam autoplay: %s\n", error.c_str());
        return 2;
    }
    // Help is answered before a mode is picked, so no session is opened for it.
    if (parsed->help) {
        std::fputs(AutoplayUsage().c_str(), stdout);
        return 0;
    }
    return parsed->wholeGame ? RunWholeGame(*parsed) : RunOneMatch(*parsed);
}

}  // namespace ft::app
