// Session: what every headless command that plays sets up the same way: the saved profile
// (with its checks and lock), the world's services as the options ask (ads SDK settings,
// analytics beside the profile), the world with every scene, and the relay of the engine's
// log into the transcript.
#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AutoplayOptions.h"
#include "app/CliProfile.h"
#include "platform/engine/Log.h"

namespace ft {
class World;
namespace app {

class Transcript;

class Session {
public:
    // Opens the profile for play and makes the world. Null when the profile is refused; the
    // reason is printed as "fireteam COMMAND: ..." and nothing was written.
    static std::unique_ptr<Session> Open(const AutoplayOptions& options, const char* command);
    ~Session();

    World& world() { return *world_; }
    ProfileStore& profile() { return *opened_.store; }
    SqliteProfileStore* file() { return opened_.file; }
    const OpenedProfile& opened() const { return opened_; }
    LogSink& log() { return *log_; }

    // Passes the new log lines on: the simulated ads SDK's as "ads:", warnings and errors as such.
    void RelayLog(Transcript& transcript);
    // A run refused before play: prints the errors and `line`, leaves no new profile or analytics file;
    // returns `status` (2, or 1 when play ran out of time before it began).
    int Refuse(const std::string& line, int status = 2);
    // The writes could not be saved: says so after the result (3 is the exit status then).
    bool Saved() const;
    void ReportUnsaved(Transcript& transcript);
    // The wall-clock line every run ends with.
    static std::string WallClockLine(double simulated, double wall);

private:
    Session() = default;
    const char* command_ = "";
    bool quiet_ = false;
    std::shared_ptr<LogSink> log_;
    OpenedProfile opened_;
    std::string analyticsPath_;
    bool newAnalytics_ = false;
    size_t logSeen_ = 0;
    std::unique_ptr<World> world_;
};

}  // namespace app
}  // namespace ft
