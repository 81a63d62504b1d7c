#include "app/Autoplay.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AutoplayOptions.h"
#include "app/Autopilot.h"
#include "app/CliProfile.h"
#include "app/ScreenPilot.h"
#include "app/Transcript.h"
#include "content/Scenes.h"
#include "platform/engine/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "progression/MissionCompleteHandlerScript.h"
#include "progression/ProfileKeys.h"

namespace ft::app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

bool Shown(World& w, const char* name) { return w.Find(name) != nullptr; }

// Index of the highest playable level of `map` on this profile.
int UnlockedLevelIndex(const ProfileStore& profile, int map) {
    std::string key;
    int cap = 0;
    return MissionCompleteHandlerScript::UnlockKeyOf(map, key, cap) ? profile.GetInt(key) : 0;
}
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
        std::fputs(AutoplayUsage().c_str(), stdout);
        return 0;
    }

    auto log = std::make_shared<LogSink>();
    log->SetCapacity(20000);
    auto opened = OpenProfile(opt.profile, ProfileAccess::Play, *log, error);
    if (!opened) {
        PrintLog(*log, 0, stderr, true, error);
        std::fprintf(stderr, "fireteam autoplay: %s\n", error.c_str());
        return 2;
    }
    // What happened before play (a profile set aside, say) is shown before anything else.
    size_t logSeen = PrintLog(*log, 0, stdout, !opt.quiet);
    const std::string analyticsPath = opened->file ? opened->Folder() + "/analytics.jsonl" : "";
    const bool newAnalytics = !analyticsPath.empty() && access(analyticsPath.c_str(), F_OK) != 0;
    // A run refused before play leaves nothing behind: no new profile, no new analytics file.
    auto refuse = [&](const std::string& line) {
        for (const auto& entries = log->Entries(); logSeen < entries.size(); ++logSeen)
            if (entries[logSeen].level == LogLevel::Error) std::fprintf(stderr, "error: %s\n", entries[logSeen].text.c_str());
        if (opened->file) opened->file->Abandon();
        if (newAnalytics) unlink(analyticsPath.c_str());
        std::fprintf(stderr, "fireteam autoplay: %s\n", line.c_str());
        return 2;
    };
    if (opt.tdm < 0) {
        const int unlocked = UnlockedLevelIndex(*opened->store, opt.map);
        if (opt.level - 1 > unlocked)
            return refuse("level " + std::to_string(opt.level) + " of map " + std::to_string(opt.map) +
                          " is locked (accepted: 1 to " + std::to_string(unlocked + 1) + " on this profile)");
    }

    WorldServices services;
    services.log = log;
    services.seed = opt.seed;
    services.clock = std::make_shared<SystemClock>();
    services.profile = opened->store;
    AdsSdkSettings adSettings;
    adSettings.fillRate = opt.adFill;
    adSettings.loadDelay = opt.adDelay;
    adSettings.failLoads = opt.adFail;
    adSettings.watchToEnd = !opt.adClosedEarly;
    adSettings.showSeconds = opt.adSeconds;
    services.ads = std::make_shared<AdsSdk>(adSettings);
    if (opened->file) services.analytics = std::make_shared<JsonLinesAnalytics>(analyticsPath, *log);
    else services.analytics = std::make_shared<RecordingAnalytics>();
    services.analytics->Initialize();

    ProfileStore& profile = *opened->store;
    if (opt.coins >= 0 && !profile.HasKey(keys::Coins)) profile.SetInt(keys::Coins, opt.coins);
    const int levelIndex = opt.level - 1;
    static const char* const kDifficulty[] = {"easy", "medium", "hard"};

    World world(services);
    content::RegisterScenes(world);
    Transcript transcript(world, stdout, opt.quiet);
    auto relayLog = [&] {
        const auto& entries = log->Entries();
        static const std::string kAds = "Ads SDK (simulated): ";
        for (; logSeen < entries.size(); ++logSeen)
            if (!opt.quiet && entries[logSeen].text.compare(0, kAds.size(), kAds) == 0)
                transcript.Event("ads: " + entries[logSeen].text.substr(kAds.size()));  // what the player would see of the ads
            else if (entries[logSeen].level >= LogLevel::Warning && !opt.quiet)
                transcript.Event(std::string(entries[logSeen].level == LogLevel::Error ? "error: " : "warning: ") +
                                 entries[logSeen].text);
    };

    // The front end: from the consent screen through the splash, the menu, the level screen and the store, by their buttons.
    world.LoadScene(content::kConsentScene);
    ScreenPilot screens(world, {opt.map, levelIndex, opt.tdm, {}}, [&](const std::string& s) { transcript.Event(s); });
    if (opened->file) opened->file->HoldWrites(true);  // the screens' choices count once a match starts
    const int maxFrames = static_cast<int>(opt.maxSeconds / kFrame);
    bool stoppedUnsaved = false;
    int frame = 0;
    for (; frame < maxFrames; ++frame) {
        screens.BeforeFrame(kFrame);
        if (screens.done() || !screens.failure().empty()) break;
        world.Tick(kFrame);
        transcript.AfterFrame();
        relayLog();
    }
    if (!screens.done()) {
        const std::string why = screens.failure().empty() ? "the screens did not lead into a mission in time" : screens.failure();
        if (opt.tdm >= 0)
            return refuse("cannot enter the " + std::string(kDifficulty[opt.tdm]) + " team deathmatch: " + why +
                          " (a blank profile can start with --coins N)");
        return refuse(why);
    }
    if (opened->file) opened->file->HoldWrites(false);
    profile.Save();
    const int coinsBefore = profile.GetInt(keys::Coins);
    if (opt.tdm >= 0) {
        transcript.Line("scene: TDM, team deathmatch " + std::string(kDifficulty[opt.tdm]) + ", entry fee " +
                        std::to_string(screens.feePaid()) + " coins, gun " + screens.gunTaken() + ", seed " +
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
        if (result.empty()) {
            screens.InMission(kFrame);
            pilot.BeforeFrame(kFrame);
        }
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
        if (opened->file && opened->file->GaveUp()) {
            stoppedUnsaved = true;  // nothing more will be saved: say so and stop rather than play on
            break;
        }
    }
    profile.Save();
    const bool saved = !opened->file || (opened->file->Healthy() && !opened->file->GaveUp());
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const long long coinsPaid = static_cast<long long>(profile.GetInt(keys::Coins)) - coinsBefore;
    if (stoppedUnsaved) {
        transcript.Line("result: " + (result.empty() ? std::string("unfinished") : result) + ", play stopped after " +
                        std::to_string(static_cast<int>(world.time().unscaledTime)) + " s: the saved profile cannot be written");
    } else if (result.empty()) {
        transcript.Line("result: unfinished after " + std::to_string(static_cast<int>(opt.maxSeconds)) + " s");
    } else {
        char buf[256];
        std::snprintf(buf, sizeof buf, "result: %s, %scoins paid %lld (kills %d, headshots %d, hits taken %d, grenades %d, injections %d)",
                      result.c_str(), transcript.Summary().c_str(), coinsPaid, transcript.kills(), transcript.headshots(), transcript.hitsTaken(),
                      pilot.grenadesThrown(), pilot.injectionsTaken());
        transcript.Line(buf);
    }
    if (!saved) {
        for (; logSeen < log->Entries().size(); ++logSeen)
            if (log->Entries()[logSeen].level == LogLevel::Error) transcript.Line("error: " + log->Entries()[logSeen].text);
        transcript.Line("error: the saved profile " + opened->path + " could not be written (" + opened->file->WriteFailure() +
                        "); this run's progress is not saved");
    }
    double sim = world.time().unscaledTime;
    char last[160];
    std::snprintf(last, sizeof last, "simulated %.1f s in %.2f s of wall-clock time (%.0fx real time)", sim, wall,
                  wall > 0 ? sim / wall : 0.0);
    transcript.Line(last);
    if (!saved) return 3;
    return result.empty() ? 1 : 0;
}

}  // namespace ft::app
