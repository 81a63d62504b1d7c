/*
 * Builds what a headless run plays in and reports on how its saving went. Open goes in a fixed
 * order: the log, the profile, the services that use both, then the world made from them with its
 * scenes registered. The log is read through one shared position, logSeen_, so an entry passed on
 * by one method is not repeated by another. Refuse undoes a run that never began, while Saved and
 * ReportUnsaved belong after the last save.
 */
#include "app/Session.h"

#include <unistd.h>

#include "app/Transcript.h"
#include "content/Scenes.h"
#include "platform/engine/Log.h"
#include "platform/engine/NavMeshCache.h"
#include "platform/engine/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/RecordingAnalytics.h"

namespace ft::app {

// Defined here because the header only declares World, and unique_ptr needs the full type to
// delete it.
Session::~Session() = default;

std::unique_ptr<Session> Session::Open(const AutoplayOptions& opt, const char* command) {
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<Session> s(new Session());
    s->command_ = command;
    s->quiet_ = opt.quiet;
    s->log_ = std::make_shared<LogSink>();
    s->log_->SetCapacity(20000);
    std::string error;
    auto opened = OpenProfile(opt.profile, ProfileAccess::Play, *s->log_, error);
    // On a refusal the log goes to stderr and the function returns before any analytics client or
    // world is made.
    if (!opened) {
        PrintLog(*s->log_, 0, stderr, true, error);
        std::fprintf(stderr, "fireteam %s: %s\n", command, error.c_str());
        return nullptr;
    }
    s->opened_ = *opened;
    // What happened before play (a profile set aside, say) is shown before anything else.
    s->logSeen_ = PrintLog(*s->log_, 0, stdout, !opt.quiet);
    // With a profile kept in memory there is no folder, so the path stays empty and newAnalytics_
    // false.
    s->analyticsPath_ = s->opened_.file ? s->opened_.Folder() + "/analytics.jsonl" : "";
    // Asked before the analytics client gets the path, since Refuse may delete only a file that
    // was not there before this run.
    s->newAnalytics_ = !s->analyticsPath_.empty() && access(s->analyticsPath_.c_str(), F_OK) != 0;

    WorldServices services;
    services.log = s->log_;
    services.seed = opt.seed;
    services.clock = std::make_shared<SystemClock>();
    services.profile = s->opened_.store;
    AdsSdkSettings adSettings;
    adSettings.fillRate = opt.adFill;
    adSettings.loadDelay = opt.adDelay;
    adSettings.failLoads = opt.adFail;
    // The option says the opposite of the setting, hence the negation.
    adSettings.watchToEnd = !opt.adClosedEarly;
    adSettings.showSeconds = opt.adSeconds;
    services.ads = std::make_shared<AdsSdk>(adSettings);
    if (s->opened_.file)
        services.analytics = std::make_shared<JsonLinesAnalytics>(s->analyticsPath_, *s->log_);
    else
        services.analytics = std::make_shared<RecordingAnalytics>();
    services.analytics->Initialize();
    services.cacheDir = navcache::DefaultDir();  // a level's mesh is built once, not every run
    s->world_ = std::make_unique<World>(services);
    content::RegisterScenes(*s->world_);
    return s;
}

void Session::RelayLog(Transcript& transcript) {
    const auto& entries = log_->Entries();
    static const std::string kAds = "Ads SDK (simulated): ";
    // The position moves on in quiet mode too; the entries are passed over, not kept for later.
    for (; logSeen_ < entries.size(); ++logSeen_) {
        if (quiet_) continue;
        // Tested before the level, so a warning from the ads SDK comes out as "ads: ..." and not
        // as "warning: ...". A text shorter than the prefix simply does not match.
        if (entries[logSeen_].text.compare(0, kAds.size(), kAds) == 0)
            transcript.Event("ads: " + entries[logSeen_].text.substr(kAds.size()));  // what the player would see of the ads
        else if (entries[logSeen_].level >= LogLevel::Warning)
            transcript.Event(std::string(entries[logSeen_].level == LogLevel::Error ? "error: " : "warning: ") +
                             entries[logSeen_].text);
    }
}

int Session::Refuse(const std::string& line, int status) {
    for (const auto& entries = log_->Entries(); logSeen_ < entries.size(); ++logSeen_)
        if (entries[logSeen_].level == LogLevel::Error)
            std::fprintf(stderr, "error: %s\n", Printable(entries[logSeen_].text, 1000).c_str());
    if (opened_.file) opened_.file->Abandon();
    // An analytics file left by earlier runs stays.
    if (newAnalytics_) unlink(analyticsPath_.c_str());
    std::fprintf(stderr, "fireteam %s: %s\n", command_, line.c_str());
    return status;
}

// A profile without a file has nothing to write, so it counts as saved.
bool Session::Saved() const { return !opened_.file || (opened_.file->Healthy() && !opened_.file->GaveUp()); }

// Call only after Saved() returned false: that guarantees the file used below. Line is used
// instead of Event, so the errors appear in quiet mode as well.
void Session::ReportUnsaved(Transcript& transcript) {
    for (; logSeen_ < log_->Entries().size(); ++logSeen_)
        if (log_->Entries()[logSeen_].level == LogLevel::Error) transcript.Line("error: " + log_->Entries()[logSeen_].text);
    transcript.Line("error: the saved profile " + opened_.path + " could not be written (" + opened_.file->WriteFailure() +
                    "); this run's progress is not saved");
}

// 120 s played in 1.5 s gives "simulated 120.0 s in 1.50 s of wall-clock time (80x real time)". A
// wall time of 0 prints 0x instead of dividing by it.
std::string Session::WallClockLine(double sim, double wall) {
    char last[160];
    std::snprintf(last, sizeof last, "simulated %.1f s in %.2f s of wall-clock time (%.0fx real time)", sim, wall,
                  wall > 0 ? sim / wall : 0.0);
    return last;
}

}  // namespace ft::app
