#include "app/Autoplay.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AutoplayOptions.h"
#include "app/Autopilot.h"
#include "app/ScreenPilot.h"
#include "app/Transcript.h"
#include "content/Scenes.h"
#include "platform/engine/World.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/SqliteProfileStore.h"
#include "progression/ProfileKeys.h"

namespace ft::app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::string DirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A profile path we can create or write; checked before anything is written.
bool WritablePath(const std::string& path, std::string& why) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            why = "is a directory";
            return false;
        }
        if (access(path.c_str(), W_OK) != 0) {
            why = "is not writable";
            return false;
        }
        return true;
    }
    std::string dir = DirOf(path);
    if (stat(dir.c_str(), &st) != 0) {
        why = "is in a folder that does not exist (" + dir + ")";
        return false;
    }
    if (!S_ISDIR(st.st_mode) || access(dir.c_str(), W_OK | X_OK) != 0) {
        why = "is in a folder that cannot be written (" + dir + ")";
        return false;
    }
    return true;
}

bool Shown(World& w, const char* name) { return w.Find(name) != nullptr; }
}  // namespace

int RunAutoplay(int argc, char** argv, int first) {
    std::string error;
    auto parsed = ParseAutoplayOptions(argc, argv, first, error);
    if (!parsed) {
        std::fprintf(stderr, "fireteam autoplay: %s\n", error.c_str());
        return 2;
    }
    AutoplayOptions opt = *parsed;
    if (opt.help) {
        std::fputs(AutoplayUsage(), stdout);
        return 0;
    }

    auto log = std::make_shared<LogSink>();
    log->SetCapacity(20000);
    WorldServices services;
    services.log = log;
    services.seed = opt.seed;
    services.clock = std::make_shared<SystemClock>();
    std::string profilePath = opt.profile.empty() ? SqliteProfileStore::DefaultPath() : opt.profile;
    if (profilePath == ":memory:") {
        services.profile = std::make_shared<MemoryProfileStore>();
        services.analytics = std::make_shared<RecordingAnalytics>();
    } else {
        std::string why;
        if (!WritablePath(profilePath, why)) {
            std::fprintf(stderr, "fireteam autoplay: profile path '%s' %s (accepted: a writable file path, or :memory:)\n",
                         profilePath.c_str(), why.c_str());
            return 2;
        }
        services.profile = std::make_shared<SqliteProfileStore>(profilePath, *log);
        services.analytics = std::make_shared<JsonLinesAnalytics>(DirOf(profilePath) + "/analytics.jsonl", *log);
    }
    services.analytics->Initialize();

    ProfileStore& profile = *services.profile;
    if (opt.coins >= 0 && !profile.HasKey(keys::Coins)) profile.SetInt(keys::Coins, opt.coins);
    const int levelIndex = opt.level - 1;
    const int coinsOnEntry = profile.GetInt(keys::Coins);
    static const char* const kDifficulty[] = {"easy", "medium", "hard"};

    World world(services);
    content::RegisterScenes(world);
    Transcript transcript(world, stdout, opt.quiet);
    size_t logSeen = 0;
    auto relayLog = [&] {
        const auto& entries = log->Entries();
        for (; logSeen < entries.size(); ++logSeen)
            if (entries[logSeen].level >= LogLevel::Warning && !opt.quiet)
                transcript.Event(std::string(entries[logSeen].level == LogLevel::Error ? "error: " : "warning: ") +
                                 entries[logSeen].text);
    };

    // The front end: from the splash through the menu, the level screen and the store, by their buttons.
    world.LoadScene(content::kSplashScene);
    ScreenPilot screens(world, {opt.map, levelIndex, opt.tdm, {}}, [&](const std::string& s) { transcript.Event(s); });
    const int maxFrames = static_cast<int>(opt.maxSeconds / kFrame);
    int frame = 0;
    for (; frame < maxFrames; ++frame) {
        screens.BeforeFrame(kFrame);
        if (screens.done() || !screens.failure().empty()) break;
        world.Tick(kFrame);
        transcript.AfterFrame();
        relayLog();
    }
    if (!screens.done()) {
        profile.Save();
        const std::string why = screens.failure().empty() ? "the screens did not lead into a mission in time" : screens.failure();
        if (opt.tdm >= 0) {
            std::fprintf(stderr, "fireteam autoplay: cannot enter the %s team deathmatch: %s (a blank profile can start with --coins N)\n",
                         kDifficulty[opt.tdm], why.c_str());
        } else {
            std::fprintf(stderr, "fireteam autoplay: %s\n", why.c_str());
        }
        return 2;
    }
    const int coinsBefore = profile.GetInt(keys::Coins);
    if (opt.tdm >= 0) {
        transcript.Line("scene: TDM, team deathmatch " + std::string(kDifficulty[opt.tdm]) + ", entry fee " +
                        std::to_string(coinsOnEntry - coinsBefore) + " coins, gun " + screens.gunTaken() + ", seed " +
                        std::to_string(opt.seed));
    } else {
        transcript.Line("scene: " + world.activeScene().name + ", map " + std::to_string(opt.map) +
                        (opt.map == 2 ? " (Survival)" : " (War Zone)") + ", level " + std::to_string(opt.level) + " (index " +
                        std::to_string(levelIndex) + "), gun " + screens.gunTaken() + ", seed " + std::to_string(opt.seed));
    }
    Autopilot pilot(world, opt.seed);

    auto t0 = std::chrono::steady_clock::now();
    std::string result;
    double endAt = -1;
    for (; frame < maxFrames; ++frame) {
        if (result.empty()) pilot.BeforeFrame(kFrame);
        world.Tick(kFrame);
        transcript.AfterFrame();
        relayLog();
        if (result.empty()) {
            if (Shown(world, "WinScreen") || Shown(world, "CoinRewardScreen") || Shown(world, "WeaponRewardScreen") ||
                Shown(world, "TDMWinPanel"))
                result = "won";
            // A survival death runs its screen before the lose screen: the match ends with the latter.
            else if (Shown(world, "LoseScreen") || Shown(world, "TDMLosePanel")) result = "lost";
            if (!result.empty()) endAt = world.time().unscaledTime;
        } else if (world.time().unscaledTime - endAt > 3.0) {
            break;  // the end screen has settled (tally, unlock, coin count-up)
        } else if (world.time().unscaledTime - endAt > 1.0) {
            pilot.OnEndScreen();
        }
    }
    profile.Save();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const int coinsPaid = profile.GetInt(keys::Coins) - coinsBefore;
    if (result.empty()) {
        transcript.Line("result: unfinished after " + std::to_string(static_cast<int>(opt.maxSeconds)) + " s");
    } else {
        char buf[256];
        std::snprintf(buf, sizeof buf, "result: %s, %scoins paid %d (kills %d, headshots %d, hits taken %d, grenades %d, injections %d)",
                      result.c_str(), transcript.Summary().c_str(), coinsPaid, transcript.kills(), transcript.headshots(), transcript.hitsTaken(),
                      pilot.grenadesThrown(), pilot.injectionsTaken());
        transcript.Line(buf);
    }
    double sim = world.time().unscaledTime;
    char last[160];
    std::snprintf(last, sizeof last, "simulated %.1f s in %.2f s of wall-clock time (%.0fx real time)", sim, wall,
                  wall > 0 ? sim / wall : 0.0);
    transcript.Line(last);
    return result.empty() ? 1 : 0;
}

}  // namespace ft::app
