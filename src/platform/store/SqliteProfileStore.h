// SqliteProfileStore: the saved profile on disk, one SQLite file.
//
// The whole profile is loaded into memory when the store opens and every read is served from
// there. Writes update memory at once and wait in a queue; EndFrame writes the queue in one
// transaction, Save does the same and also makes it survive a power cut. A kill of the process
// at any moment loses nothing that EndFrame or Save had finished and leaves a file that opens.
//
// Faults never stop play:
// - a file that is not a profile (garbage, corrupt pages, a foreign schema, unreadable) is
//   renamed aside, never written over, one error line names both files, and the game starts on
//   a blank profile in a fresh file;
// - a disk that refuses writes is reported once per failure streak; memory keeps serving and
//   the queue is retried at every EndFrame;
// - a path that cannot be opened at all leaves the store purely in memory, with an error.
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

class SqliteProfileStore : public ProfileStore {
public:
    // Opens (or creates) the profile at path; ":memory:" is a private in-memory database.
    SqliteProfileStore(std::string path, LogSink& log);
    ~SqliteProfileStore() override;  // writes what is still queued
    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;

    // $XDG_DATA_HOME/fireteam/profile.db, else $HOME/.local/share/fireteam/profile.db; creates
    // the directories. Falls back to profile.db in the working directory when neither is set.
    static std::string DefaultPath();

    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

    void Save() override;
    void EndFrame() override;

    // True while the file is open and the last write to it succeeded.
    [[nodiscard]] bool Healthy() const noexcept { return db_ != nullptr && !failing_; }
    [[nodiscard]] std::string Path() const { return path_; }
    // Writes waiting for the next EndFrame or Save (kept across failed attempts).
    [[nodiscard]] size_t PendingWrites() const noexcept { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }

private:
    using Value = std::variant<int32_t, std::string>;

    enum class OpenResult { Ok, NotAProfile, Failed };

    void Open();
    OpenResult TryOpen(std::string& why);
    bool SetAside(std::string& aside);
    void Close();
    void Write(const std::string& key, Value value);
    void Flush(bool durable);
    bool WriteQueue();
    void ReportWriteFailure(const std::string& what);

    std::string path_;
    LogSink& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;

    std::map<std::string, Value> values_;                   // the profile as the game sees it
    std::map<std::string, std::optional<Value>> pending_;  // not yet on disk; nullopt = deleted
    bool pendingDeleteAll_ = false;                         // the table is cleared before pending_
    bool unsynced_ = false;                                 // committed by EndFrame, not yet fsynced
    bool failing_ = false;                                  // inside a streak of failed writes
};

}  // namespace ft
