// SqliteProfileStore: the saved profile on disk, one SQLite file.
//
// The whole profile is loaded into memory when the store opens and every read is served from
// there. Writes update memory at once and wait in a queue; EndFrame writes the queue in one
// transaction, Save does the same and also makes it survive a power cut. A kill of the process
// at any moment loses nothing that EndFrame or Save had finished and leaves a file that opens.
// Only the keys this program wrote go to the file, never values it merely loaded.
//
// One program plays on a profile at a time: opened to play, the store holds a lock on the file
// for its life and a second player is told the profile is in use (OpenState InUse). Opened to
// read, it loads the file and lets go at once, taking no lock and writing nothing; in a folder it
// cannot write (where SQLite could not make the log's index beside the file) it reads a private
// copy of the file and its log.
//
// The path is made absolute (and its links resolved) before SQLite sees it, so a name like
// "file:..." is a plain file, never an address with options. It must be a regular file, or not
// exist yet in a folder we can write; anything else is refused (OpenState Failed).
//
// Faults:
// - a file that is not a profile (garbage, a stray byte, corrupt pages, a foreign schema) is
//   renamed aside, never written over, one error line names both files, and play starts on a
//   blank profile in a fresh file (opened to read, it is left as it is and refused);
// - a file that cannot be opened for any other reason (a full disk, no access) is left alone
//   and refused: the store then serves a blank profile from memory and keeps nothing;
// - a disk that refuses writes is reported once per failure streak; memory keeps serving and
//   the queue is retried at every EndFrame, up to kMaxFailedFlushes times in a row; then the
//   store gives up (GaveUp) and says so.
//
// Table: profile(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT, kind INTEGER), kind 0 = integer,
// 1 = text. Every statement is prepared once with bound parameters.
#pragma once
#include "platform/store/ProfileStore.h"

#include <map>
#include <optional>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

class LogSink;

enum class ProfileAccess { Play, Read };
enum class ProfileOpenState { Ok, InUse, Failed };

class SqliteProfileStore : public ProfileStore {
public:
    static constexpr int kMaxFailedFlushes = 120;  // two seconds of frames
    static constexpr int kBusyTimeoutMs = 5000;  // a reader's brief lock is waited out

    // Opens (or, to play, creates) the profile at path; ":memory:" is a private in-memory database.
    SqliteProfileStore(std::string path, LogSink& log, ProfileAccess access = ProfileAccess::Play);
    ~SqliteProfileStore() override;  // writes what is still queued
    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;

    // $XDG_DATA_HOME/fireteam/profile.db, else $HOME/.local/share/fireteam/profile.db; creates
    // the directories. Falls back to profile.db in the working directory when neither is set.
    static std::string DefaultPath();

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    const Value* Raw(const std::string& key) const override;

    void Save() override;
    void EndFrame() override;

    [[nodiscard]] ProfileOpenState OpenState() const noexcept { return state_; }
    // Why the profile was refused (InUse or Failed), one line naming the file.
    [[nodiscard]] const std::string& OpenFailure() const noexcept { return failure_; }
    // True while the file is open and the last write to it succeeded.
    [[nodiscard]] bool Healthy() const noexcept { return db_ != nullptr && !failing_; }
    // The writes kept failing kMaxFailedFlushes times in a row; nothing more is tried.
    [[nodiscard]] bool GaveUp() const noexcept { return gaveUp_; }
    // The reason of the latest failed write, for the program's last lines.
    [[nodiscard]] const std::string& WriteFailure() const noexcept { return writeFailure_; }
    [[nodiscard]] std::string Path() const { return path_; }
    // Writes waiting for the next EndFrame or Save (kept across failed attempts).
    [[nodiscard]] size_t PendingWrites() const noexcept { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }

    // For a run refused before play: drops the writes not yet on disk and removes the file again
    // if this store created it, so that a refused run leaves nothing behind. The store then
    // serves what it holds from memory and writes nothing more.
    void Abandon();
    // While held, writes stay in memory: a run that may still be refused (the front end
    // leading into a match) commits nothing until it is let go; Abandon then drops them all.
    void HoldWrites(bool hold) noexcept { holding_ = hold; }

private:
    enum class OpenResult { Ok, NotAProfile, Failed };

    void Open();
    bool CheckPath(std::string& why);
    OpenResult Lock(std::string& why);
    OpenResult TryOpen(std::string& why);
    bool SetAside(std::string& aside);
    void Close();
    void Unlock();
    void RemoveIfUnused(const std::vector<std::string>& sideFiles);
    void ReadCopy();
    void Refuse(ProfileOpenState state, const std::string& why);
    void Write(const std::string& key, Value value);
    void Flush(bool durable);
    bool WriteQueue();
    void ReportWriteFailure(const std::string& what);

    std::string path_;
    LogSink& log_;
    ProfileAccess access_;
    ProfileOpenState state_ = ProfileOpenState::Ok;
    std::string failure_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    int lockFd_ = -1;  // holds the one-player lock while playing
    bool created_ = false;  // this store made the file
    std::string readFrom_;  // a reader's private copy of a profile in a folder it cannot write

    std::map<std::string, Value> values_;  // the profile as the game sees it
    std::map<std::string, std::optional<Value>> pending_;  // not yet on disk; nullopt = deleted
    bool pendingDeleteAll_ = false;  // the table is cleared before pending_
    bool unsynced_ = false;  // committed by EndFrame, not yet fsynced
    bool failing_ = false;  // inside a streak of failed writes
    int failedFlushes_ = 0;  // length of that streak
    bool gaveUp_ = false;
    bool holding_ = false;
    std::string writeFailure_;
};

}  // namespace ft
