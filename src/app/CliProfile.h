// CliProfile: opening the saved profile for a command (the path checks, the one-player lock,
// the messages), shared by every command that plays, and `fireteam profile`, which shows, reads,
// sets and resets the profile's keys for players and bug reports.
#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/SqliteProfileStore.h"
#include "progression/profile/ProfileKeyTable.h"

namespace ft {
class LogSink;
namespace app {

struct OpenedProfile {
    std::shared_ptr<ProfileStore> store;
    SqliteProfileStore* file = nullptr;  // the file behind store; null for ":memory:"
    std::string path;  // absolute and resolved; ":memory:" for none
    std::string Folder() const;  // where the run's other files go (analytics)
};

// Opens the profile named by --profile (empty: the user's default; ":memory:" keeps nothing)
// with the game's key table registered. Refused (in use by another program, not a regular
// file, a folder we cannot write, a file that cannot be opened for a reason other than damage):
// nullopt, `error` holds the one line to print, and nothing was written.
std::optional<OpenedProfile> OpenProfile(const std::string& requested, ProfileAccess access, LogSink& log, std::string& error);

// Prints the warnings and errors of log from entry `from` on as "warning: ..." / "error: ..."
// lines, skipping one equal to `except`; returns the index to go on from.
size_t PrintLog(const LogSink& log, size_t from, FILE* out, bool warnings, const std::string& except = "");

// The value `fireteam profile set` (and a script's set) would store under the key of `entry`;
// nullopt with `why` ("needs 0 to 39") when it does not fit.
std::optional<ProfileStore::Value> CheckedValue(const keys::KeyEntry& entry, const std::string& value, std::string& why);

// `fireteam profile [--profile PATH] show | get KEY | set KEY VALUE | reset`. Exit status: 0 done,
// 2 bad input or the profile in use (nothing written), 3 the change could not be saved.
int RunProfile(int argc, char** argv, int first);

}  // namespace app
}  // namespace ft
