#include "platform/store/SqliteProfileStore.h"

#include "platform/engine/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

// Durability: the file runs in WAL mode. A commit in WAL mode is one append to the log, so a
// process killed mid-write leaves at worst a torn tail that the next open discards: the file
// always opens, holding every transaction that had committed. With synchronous=NORMAL a
// committed transaction already survives a kill of the process (its pages are in the OS once
// write() returns), so the per-frame commits skip the fsync. Save() commits with
// synchronous=FULL, which fsyncs the log and with it every earlier commit, so what was saved
// survives a power cut as well.
//
// The one-player lock is an open-file-description lock on one byte far past anything SQLite
// locks, so it never meets SQLite's own locks, and it stays with our descriptor whatever SQLite
// opens and closes on the same file.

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

// SQLite's message, and what it means to a player when the disk is at fault: "disk I/O error"
// alone does not say that the disk is full.
std::string ErrorOf(sqlite3* db) {
    std::string what = sqlite3_errmsg(db);
    const int os = sqlite3_system_errno(db);
    if (os == ENOSPC || os == EDQUOT || os == EFBIG || (sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL)
        what = "the disk is full: " + what;
    return what;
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

constexpr off_t kPlayLockByte = off_t{1} << 40;

// Takes the play lock on fd without waiting: 0, or the errno (EAGAIN: another player holds it).
int LockForPlay(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kPlayLockByte;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
    if (errno == EAGAIN || errno == EACCES) return EAGAIN;
    if (errno != EINVAL) return errno;
    // A file system without these locks: a whole-file lock serves as well.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    return errno == EWOULDBLOCK ? EAGAIN : errno;
}

// A non-empty file must start with SQLite's header; anything else is not ours to open (SQLite
// itself would take a short stray file for an empty database and write over it).
bool HasSqliteHeader(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size == 0) return true;
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    return pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0;
}

}  // namespace

SqliteProfileStore::SqliteProfileStore(std::string path, LogSink& log, ProfileAccess access)
    : path_(std::move(path)), log_(log), access_(access) {
    if (path_.empty()) {
        Refuse(ProfileOpenState::Failed,
               "Saved profile: no file given; playing on a blank profile in memory, nothing will be kept");
        return;
    }
    Open();
}

SqliteProfileStore::~SqliteProfileStore() {
    Flush(true);
    Close();
    Unlock();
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

void SqliteProfileStore::Refuse(ProfileOpenState state, const std::string& why) {
    if (created_) {  // a file we only just made for a profile we cannot use: leave nothing behind
        Close();
        std::error_code ec;
        for (const char* suffix : kSideFiles) fs::remove(path_ + suffix, ec);
        fs::remove(path_, ec);
        created_ = false;
    }
    state_ = state;
    failure_ = why;
    log_.LogError(why);
}

// A regular file, or none yet in a folder we may write; links are followed to what they name.
bool SqliteProfileStore::CheckPath(std::string& why) {
    std::error_code ec;
    fs::path path = fs::absolute(path_, ec);
    if (ec) {
        why = "has no absolute form (" + ec.message() + ")";
        return false;
    }
    path_ = path.lexically_normal().string();
    const fs::file_status target = fs::status(path_, ec);
    if (fs::exists(target)) {
        if (!fs::is_regular_file(target)) {
            why =
                fs::is_directory(target) ? "is a folder, not a file" : "is not a regular file (a device or other special file)";
            return false;
        }
        path_ = fs::canonical(path_, ec).string();
        if (ec) {
            why = "cannot be resolved (" + ec.message() + ")";
            return false;
        }
        return true;
    }
    if (fs::is_symlink(fs::symlink_status(path_, ec))) {
        why = "is a link to nothing";
        return false;
    }
    if (access_ == ProfileAccess::Read) return true;  // nothing there yet: a blank profile
    const fs::path parent = fs::path(path_).parent_path();
    if (!fs::is_directory(parent, ec)) {
        why = "is in a folder that does not exist (" + parent.string() + ")";
        return false;
    }
    if (::access(parent.c_str(), W_OK | X_OK) != 0) {
        why = "is in a folder that cannot be written (" + parent.string() + ")";
        return false;
    }
    path_ = (fs::canonical(parent, ec) / fs::path(path_).filename()).string();
    return true;
}

SqliteProfileStore::OpenResult SqliteProfileStore::Lock(std::string& why) {
    Unlock();
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    created_ = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        why = std::strerror(errno);
        return OpenResult::Failed;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return OpenResult::Failed;
    }
    if (const int error = LockForPlay(fd); error != 0) {
        ::close(fd);
        if (error == EAGAIN) {
            state_ = ProfileOpenState::InUse;
            why = "in use by another fireteam program";
        } else {
            why = std::string("could not be locked (") + std::strerror(error) + ")";
        }
        return OpenResult::Failed;
    }
    lockFd_ = fd;
    return OpenResult::Ok;
}

void SqliteProfileStore::Unlock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

void SqliteProfileStore::Open() {
    const bool play = access_ == ProfileAccess::Play;
    std::string why;
    if (path_ != ":memory:") {
        if (!CheckPath(why)) {
            Refuse(ProfileOpenState::Failed, "Saved profile " + path_ + " " + why + "; it can only be a file");
            return;
        }
        if (play && Lock(why) != OpenResult::Ok) {
            if (state_ == ProfileOpenState::InUse)
                Refuse(ProfileOpenState::InUse,
                       "Saved profile " + path_ + " is in use by another fireteam program; close it first");
            else
                Refuse(ProfileOpenState::Failed,
                       "Saved profile " + path_ + " could not be opened (" + why + "); it was left as it is");
            return;
        }
        if (!play && !Exists(path_)) return;  // nothing saved yet: reads serve a blank profile
    }
    if (!play && path_ != ":memory:" && ::access(fs::path(path_).parent_path().c_str(), W_OK | X_OK) != 0) {
        ReadCopy();
        return;
    }
    // A reader leaves no side files of its own behind (SQLite makes them even to read).
    std::vector<std::string> newSideFiles;
    if (!play && path_ != ":memory:")
        for (const char* suffix : {"-wal", "-shm"})
            if (!Exists(path_ + suffix)) newSideFiles.push_back(path_ + suffix);
    const OpenResult result = TryOpen(why);
    if (!play) {
        Close();
        RemoveIfUnused(newSideFiles);
    }
    if (result == OpenResult::Ok) return;  // a reader has everything in memory now and holds nothing
    Close();
    if (result == OpenResult::Failed || !play) {
        Unlock();
        if (result == OpenResult::Failed)
            Refuse(ProfileOpenState::Failed,
                   "Saved profile " + path_ + " could not be opened (" + why + "); it was left as it is");
        else
            Refuse(ProfileOpenState::Failed, "Saved profile " + path_ + " is not a readable profile (" + why +
                                                 "); it was left as it is, the next game sets it aside");
        return;
    }
    std::string aside;
    if (!SetAside(aside)) {
        Unlock();
        Refuse(ProfileOpenState::Failed, "Saved profile " + path_ + " is not a readable profile (" + why +
                                             ") and could not be moved to " + aside + "; it was left as it is");
        return;
    }
    // The lock went aside with the old file; the fresh one needs its own.
    std::string whyFresh;
    if (Lock(whyFresh) == OpenResult::Ok && TryOpen(whyFresh) == OpenResult::Ok) {
        log_.LogError("Saved profile " + path_ + " is not a readable profile (" + why + "); moved it to " + aside +
                      " and started a blank profile");
        return;
    }
    Close();
    Unlock();
    Refuse(state_ == ProfileOpenState::InUse ? ProfileOpenState::InUse : ProfileOpenState::Failed,
           "Saved profile " + path_ + " is not a readable profile (" + why + "); moved it to " + aside +
               " but a fresh file could not be made (" + whyFresh + ")");
}

// The file and its log copied into a private folder, read there and removed: nothing is
// written beside the profile, and a write-ahead log is read as SQLite would read it in place.
void SqliteProfileStore::ReadCopy() {
    std::string folder = (fs::temp_directory_path() / "fireteam-read-XXXXXX").string();
    std::string why;
    if (!::mkdtemp(folder.data())) {
        why = std::strerror(errno);
    } else {
        std::error_code ec;
        readFrom_ = folder + "/profile.db";
        fs::copy_file(path_, readFrom_, ec);
        if (!ec && Exists(path_ + "-wal")) fs::copy_file(path_ + "-wal", readFrom_ + "-wal", ec);
        if (ec) {
            why = "a copy to read could not be made: " + ec.message();
        } else if (TryOpen(why) == OpenResult::Ok) {
            why.clear();
        } else if (why.empty()) {
            why = "unknown error";
        }
        Close();
        fs::remove_all(folder, ec);
        readFrom_.clear();
    }
    if (!why.empty())
        Refuse(ProfileOpenState::Failed, "Saved profile " + path_ + " could not be read (" + why + "); it was left as it is");
}

// Only while no player holds the file: a playing program's side files are never touched.
void SqliteProfileStore::RemoveIfUnused(const std::vector<std::string>& sideFiles) {
    if (sideFiles.empty()) return;
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    if (LockForPlay(fd) == 0) {
        std::error_code ec;
        for (const std::string& file : sideFiles)
            if (fs::is_regular_file(file, ec)) fs::remove(file, ec);  // a reader's log holds no frames
    }
    ::close(fd);
}

void SqliteProfileStore::Abandon() {
    pending_.clear();
    pendingDeleteAll_ = false;
    Close();
    if (created_) {
        std::error_code ec;
        for (const char* suffix : kSideFiles) fs::remove(path_ + suffix, ec);
        fs::remove(path_, ec);
        created_ = false;
    }
    Unlock();
}

SqliteProfileStore::OpenResult SqliteProfileStore::TryOpen(std::string& why) {
    values_.clear();
    const bool play = access_ == ProfileAccess::Play;
    const std::string& source = readFrom_.empty() ? path_ : readFrom_;
    if (path_ != ":memory:") {
        const int fd = play ? lockFd_ : ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            why = std::strerror(errno);
            return OpenResult::Failed;
        }
        const bool header = HasSqliteHeader(fd);
        if (!play) ::close(fd);
        if (!header) {
            why = "it does not start as an SQLite file";
            return OpenResult::NotAProfile;
        }
    }
    const int flags = (play ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOFOLLOW;
    int rc = sqlite3_open_v2(source.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? ErrorOf(db_) : sqlite3_errstr(rc);
        return IsNotAProfile(rc) ? OpenResult::NotAProfile : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Any failure from here on: garbage or corrupt pages mean the file is not a profile; a
    // passing trouble (locked, I/O error, out of memory) leaves the file alone.
    auto fail = [&](int code, const std::string& what) {
        why = what.empty() ? ErrorOf(db_) : what;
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
    // Integers are read at full width and checked by the game's reads; anything else under an
    // integer entry (text, a fraction) is kept as text, so that a read reports it, not takes it for 0.
    auto LoadRows = [&](std::map<std::string, Value>& into) {
        int unknown = 0;
        const int code = query("SELECT key, kind, ival, sval FROM profile", [&](sqlite3_stmt* s) {
            if (sqlite3_column_type(s, 0) == SQLITE_NULL) return;
            const int kind = sqlite3_column_int(s, 1);
            if (kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER)
                into[ColumnText(s, 0)] = static_cast<int64_t>(sqlite3_column_int64(s, 2));
            else if (kind == kKindInt)
                into[ColumnText(s, 0)] = ColumnText(s, 2);
            else if (kind == kKindText)
                into[ColumnText(s, 0)] = ColumnText(s, 3);
            else
                ++unknown;
        });
        if (unknown)
            log_.LogWarning("Saved profile " + path_ + ": skipped " + std::to_string(unknown) + " entries of an unknown kind");
        return code;
    };

    // Reads the whole file once: finds garbage, torn pages and broken indexes before we trust it.
    std::string check;
    rc = query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
    });
    if (rc != SQLITE_OK) return fail(rc, "");
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

    std::set<std::string> tables;
    rc =
        query("SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* s) { tables.insert(ColumnText(s, 0)); });
    if (rc != SQLITE_OK) return fail(rc, "");
    const bool hasProfile = tables.count("profile") != 0;
    if (hasProfile) {
        std::set<std::string> columns, primary;
        rc = query("PRAGMA table_info(profile)", [&](sqlite3_stmt* s) {
            columns.insert(ColumnText(s, 1));
            if (sqlite3_column_int(s, 5) > 0) primary.insert(ColumnText(s, 1));
        });
        if (rc != SQLITE_OK) return fail(rc, "");
        for (const char* column : {"key", "ival", "sval", "kind"})
            if (!columns.count(column)) return fail(SQLITE_NOTADB, "profile table has no column " + std::string(column));
        // Without one row per key every write would add a row beside the old ones.
        bool uniqueKey = primary == std::set<std::string>{"key"};
        std::vector<std::string> uniqueIndexes;
        rc = query("PRAGMA index_list(profile)", [&](sqlite3_stmt* s) {
            if (sqlite3_column_int(s, 2) != 0 && sqlite3_column_int(s, 4) == 0)  // unique, not partial
                uniqueIndexes.push_back(ColumnText(s, 1));
        });
        if (rc != SQLITE_OK) return fail(rc, "");
        for (const std::string& index : uniqueIndexes) {
            std::vector<std::string> indexed;
            sqlite3_stmt* info = nullptr;
            if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_index_info(?1)", -1, &info, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(info, 1, index.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(info) == SQLITE_ROW) indexed.push_back(ColumnText(info, 0));
            }
            sqlite3_finalize(info);
            uniqueKey = uniqueKey || indexed == std::vector<std::string>{"key"};
        }
        if (!uniqueKey) return fail(SQLITE_NOTADB, "profile table does not hold one row per key");
    } else {
        for (const auto& table : tables)
            if (table.rfind("sqlite_", 0) != 0)
                return fail(SQLITE_NOTADB, "a database of something else (table " + table + ")");
    }

    std::map<std::string, Value> loaded;
    if (!play) {
        if (hasProfile) {
            rc = LoadRows(loaded);
            if (rc != SQLITE_OK) return fail(rc, "");
        }
        values_ = std::move(loaded);
        return OpenResult::Ok;
    }

    query("PRAGMA journal_mode = WAL", [](sqlite3_stmt*) {});
    Exec(db_, "PRAGMA synchronous = NORMAL");

    if (!hasProfile) {
        rc = Exec(db_, "CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT, kind INTEGER NOT NULL)");
        if (rc != SQLITE_OK) return fail(rc, "");
    }

    rc = LoadRows(loaded);
    if (rc != SQLITE_OK) return fail(rc, "");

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

const ProfileStore::Value* SqliteProfileStore::Raw(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::string SqliteProfileStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void SqliteProfileStore::SetInt(const std::string& key, int32_t value) { Write(key, int64_t{value}); }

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
    if (!db_ || gaveUp_ || holding_) return;
    bool ok = true;
    if (pending_.empty() && !pendingDeleteAll_) {
        if (!durable || !unsynced_) return;
        // Nothing new, but earlier frames are committed without an fsync: a checkpoint syncs the log.
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        ok = rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY;  // busy: a reader holds it; synced all the same
        if (!ok) ReportWriteFailure(ErrorOf(db_));
    } else {
        if (durable) Exec(db_, "PRAGMA synchronous = FULL");
        ok = WriteQueue();
        if (durable) Exec(db_, "PRAGMA synchronous = NORMAL");
        if (ok) {
            pending_.clear();
            pendingDeleteAll_ = false;
        }
    }
    if (!ok) {
        // A write that never succeeds (a full disk, a file whose rules reject it) is not tried for ever.
        if (++failedFlushes_ >= kMaxFailedFlushes) {
            gaveUp_ = true;
            log_.LogError("Saved profile " + path_ + ": giving up after " + std::to_string(failedFlushes_) +
                          " failed writes (" + writeFailure_ + "); what changed since the last good write is not saved");
        }
        return;
    }
    unsynced_ = !durable;
    failedFlushes_ = 0;
    if (failing_) {
        failing_ = false;
        log_.Log("Saved profile " + path_ + ": writing again, nothing was lost");
    }
}

bool SqliteProfileStore::WriteQueue() {
    auto fail = [&]() {
        const std::string what = ErrorOf(db_);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");  // an abandoned write leaves no lock behind
        ReportWriteFailure(what);
        return false;
    };
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail();
    if (pendingDeleteAll_ && StepOnce(eraseAll_) != SQLITE_DONE) return fail();
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        BindText(statement, 1, key);
        if (value) {
            if (const auto* number = std::get_if<int64_t>(&*value)) {
                sqlite3_bind_int64(statement, 2, *number);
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
    writeFailure_ = what;
    if (failing_) return;  // once per streak, not once per frame
    failing_ = true;
    log_.LogError("Saved profile " + path_ + ": could not write (" + what +
                  "); keeping the changes in memory and trying again every frame");
}

}  // namespace ft
