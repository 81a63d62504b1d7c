#include "platform/store/SqliteProfileStore.h"

#include "platform/engine/Log.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

// Durability: the file runs in WAL mode. A commit in WAL mode is one append to the log, so a
// process killed mid-write leaves at worst a torn tail that the next open discards: the file
// always opens, holding every transaction that had committed. With synchronous=NORMAL a
// committed transaction already survives a kill of the process (its pages are in the OS once
// write() returns), so the per-frame commits skip the fsync. Save() commits with
// synchronous=FULL, which fsyncs the log and with it every earlier commit, so what was saved
// survives a power cut as well.

namespace ft {
namespace fs = std::filesystem;

namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;

bool IsNotAProfile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Constant statements only (pragmas, transaction control): nothing from the game goes here.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a prepared write and readies it for the next use.
int StepOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The side files SQLite keeps next to a database; they travel with it when it is set aside.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

}  // namespace

SqliteProfileStore::SqliteProfileStore(std::string path, LogSink& log) : path_(std::move(path)), log_(log) {
    if (path_.empty()) {
        log_.LogError("Saved profile: no file given; playing on a blank profile in memory, nothing will be kept");
        return;
    }
    if (path_ != ":memory:") {
        std::error_code ec;
        const fs::path parent = fs::path(path_).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows up at open
    }
    Open();
}

SqliteProfileStore::~SqliteProfileStore() {
    Flush(true);
    Close();
}

std::string SqliteProfileStore::DefaultPath() {
    fs::path dir;
    // A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        dir = fs::path(xdg) / "fireteam";
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = fs::path(home) / ".local" / "share" / "fireteam";
    else
        return "profile.db";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / "profile.db").string();
}

void SqliteProfileStore::Open() {
    std::string why;
    const OpenResult result = TryOpen(why);
    if (result == OpenResult::Ok) return;
    Close();
    if (result == OpenResult::Failed) {
        log_.LogError("Saved profile " + path_ + " could not be opened (" + why +
                      "); playing on a blank profile in memory, nothing will be kept");
        return;
    }
    std::string aside;
    if (!SetAside(aside)) {
        log_.LogError("Saved profile " + path_ + " is not a readable profile (" + why + ") and could not be moved to " +
                      aside + "; left it untouched and playing on a blank profile in memory");
        return;
    }
    std::string whyFresh;
    if (TryOpen(whyFresh) == OpenResult::Ok) {
        log_.LogError("Saved profile " + path_ + " is not a readable profile (" + why + "); moved it to " + aside +
                      " and started a blank profile");
        return;
    }
    Close();
    log_.LogError("Saved profile " + path_ + " is not a readable profile (" + why + "); moved it to " + aside +
                  " but a fresh file could not be made (" + whyFresh + "); playing on a blank profile in memory");
}

SqliteProfileStore::OpenResult SqliteProfileStore::TryOpen(std::string& why) {
    values_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // An existing file that cannot even be read is lost to us as it is: set it aside.
        std::error_code ec;
        const bool file = fs::is_regular_file(path_, ec);
        return file && ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM) ? OpenResult::NotAProfile
                                                                                         : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);

    // Any failure from here on: garbage or corrupt pages mean the file is not a profile; a
    // passing trouble (locked, I/O error, out of memory) leaves the file alone.
    auto fail = [&](int code, const std::string& what) {
        why = what.empty() ? std::string(sqlite3_errmsg(db_)) : what;
        return IsNotAProfile(code) ? OpenResult::NotAProfile : OpenResult::Failed;
    };
    auto query = [&](const char* sql, auto&& onRow) -> int {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        while (code == SQLITE_OK || code == SQLITE_ROW) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW) onRow(statement);
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };

    // Reads the whole file once: finds garbage, torn pages and broken indexes before we trust it.
    std::string check;
    rc = query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
    });
    if (rc != SQLITE_OK) return fail(rc, "");
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

    std::set<std::string> tables;
    rc = query("SELECT name FROM sqlite_master WHERE type = 'table'",
               [&](sqlite3_stmt* s) { tables.insert(ColumnText(s, 0)); });
    if (rc != SQLITE_OK) return fail(rc, "");
    const bool hasProfile = tables.count("profile") != 0;
    if (hasProfile) {
        std::set<std::string> columns;
        rc = query("PRAGMA table_info(profile)", [&](sqlite3_stmt* s) { columns.insert(ColumnText(s, 1)); });
        if (rc != SQLITE_OK) return fail(rc, "");
        for (const char* column : {"key", "ival", "sval", "kind"})
            if (!columns.count(column)) return fail(SQLITE_NOTADB, "profile table has no column " + std::string(column));
    } else {
        for (const auto& table : tables)
            if (table.rfind("sqlite_", 0) != 0) return fail(SQLITE_NOTADB, "a database of something else (table " + table + ")");
    }

    // A read-only file still serves its profile; its writes fail and are retried later.
    query("PRAGMA journal_mode = WAL", [](sqlite3_stmt*) {});
    Exec(db_, "PRAGMA synchronous = NORMAL");

    if (!hasProfile) {
        rc = Exec(db_, "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT, kind INTEGER NOT NULL)");
        if (rc != SQLITE_OK) return fail(rc, "");
    }

    std::map<std::string, Value> loaded;
    int unknown = 0;
    rc = query("SELECT key, kind, ival, sval FROM profile", [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) return;
        const int kind = sqlite3_column_int(s, 1);
        if (kind == kKindInt)
            loaded[ColumnText(s, 0)] = static_cast<int32_t>(sqlite3_column_int(s, 2));
        else if (kind == kKindText)
            loaded[ColumnText(s, 0)] = ColumnText(s, 3);
        else
            ++unknown;
    });
    if (rc != SQLITE_OK) return fail(rc, "");
    if (unknown) log_.LogWarning("Saved profile " + path_ + ": skipped " + std::to_string(unknown) + " entries of an unknown kind");

    const char* upsert = "INSERT OR REPLACE INTO profile(key, ival, sval, kind) VALUES(?1, ?2, ?3, ?4)";
    const char* erase = "DELETE FROM profile WHERE key = ?1";
    const char* eraseAll = "DELETE FROM profile";
    const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
    for (auto [sql, statement] : {std::pair{upsert, &upsert_}, std::pair{erase, &erase_}, std::pair{eraseAll, &eraseAll_}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, persistent, statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "");
    }
    values_ = std::move(loaded);
    return OpenResult::Ok;
}

bool SqliteProfileStore::SetAside(std::string& aside) {
    // A new name every time: an earlier broken file is never written over.
    const std::string base = path_ + ".corrupt-" + LocalTimestamp();
    aside = base;
    for (int n = 1; Exists(aside) || Exists(aside + "-wal"); ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) return false;
    for (const char* suffix : kSideFiles)
        if (Exists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
    return true;
}

void SqliteProfileStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteProfileStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t SqliteProfileStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

std::string SqliteProfileStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void SqliteProfileStore::SetInt(const std::string& key, int32_t value) { Write(key, value); }

void SqliteProfileStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void SqliteProfileStore::Write(const std::string& key, Value value) {
    auto it = values_.find(key);
    // Some keys are written every frame with the same value; that is no news for the disk.
    if (it != values_.end() && it->second == value) return;
    if (db_) pending_[key] = value;
    values_[key] = std::move(value);
}

void SqliteProfileStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) && db_) pending_[key] = std::nullopt;
}

void SqliteProfileStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    if (db_) pendingDeleteAll_ = true;
}

std::vector<std::string> SqliteProfileStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void SqliteProfileStore::Save() { Flush(true); }

void SqliteProfileStore::EndFrame() { Flush(false); }

void SqliteProfileStore::Flush(bool durable) {
    if (!db_) return;
    bool ok = true;
    if (pending_.empty() && !pendingDeleteAll_) {
        if (!durable || !unsynced_) return;
        // Nothing new, but earlier frames are committed without an fsync: a checkpoint syncs the log.
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        ok = rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY;  // busy: a reader holds it; synced all the same
        if (!ok) ReportWriteFailure(sqlite3_errmsg(db_));
    } else {
        if (durable) Exec(db_, "PRAGMA synchronous = FULL");
        ok = WriteQueue();
        if (durable) Exec(db_, "PRAGMA synchronous = NORMAL");
        if (ok) {
            pending_.clear();
            pendingDeleteAll_ = false;
        }
    }
    if (!ok) return;
    unsynced_ = !durable;
    if (failing_) {
        failing_ = false;
        log_.Log("Saved profile " + path_ + ": writing again, nothing was lost");
    }
}

bool SqliteProfileStore::WriteQueue() {
    auto fail = [&]() {
        const std::string what = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        ReportWriteFailure(what);
        return false;
    };
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail();
    if (pendingDeleteAll_ && StepOnce(eraseAll_) != SQLITE_DONE) return fail();
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        BindText(statement, 1, key);
        if (value) {
            if (const auto* number = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(statement, 2, *number);
                sqlite3_bind_int(statement, 4, kKindInt);
            } else {
                BindText(statement, 3, std::get<std::string>(*value));
                sqlite3_bind_int(statement, 4, kKindText);
            }
        }
        if (StepOnce(statement) != SQLITE_DONE) return fail();
    }
    if (Exec(db_, "COMMIT") != SQLITE_OK) return fail();
    return true;
}

void SqliteProfileStore::ReportWriteFailure(const std::string& what) {
    if (failing_) return;  // once per streak, not once per frame
    failing_ = true;
    log_.LogError("Saved profile " + path_ + ": could not write (" + what +
                  "); keeping the changes in memory and trying again every frame");
}

}  // namespace ft
