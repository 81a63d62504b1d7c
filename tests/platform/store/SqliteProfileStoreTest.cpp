// The SQLite profile on disk: when writes reach the file, what survives a kill, and how the
// store copes with a broken file, a disk that refuses writes and a path it cannot use.
#include "platform/engine/Log.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

namespace ft {
namespace {

using test::ReadFile;
using test::ScopedEnv;
using test::TempDirectory;
using test::WriteFile;

int ErrorLines(const LogSink& log) {
    int n = 0;
    for (const auto& entry : log.Entries()) n += entry.level == LogLevel::Error;
    return n;
}

// Runs constant SQL on a database file with a plain connection, as another program would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteProfileStore, WritesReachTheFileAtEndFrameNotBefore) {
    TempDirectory dir;
    LogSink log;
    const std::string path = dir.File("profile.db");
    SqliteProfileStore game(path, log);
    ASSERT_TRUE(game.Healthy());
    EXPECT_EQ(game.Path(), path);

    game.SetInt("Coins", 1200);
    game.SetString("avatarnameis", "Ace");
    {
        SqliteProfileStore reader(path, log, ProfileAccess::Read);  // a second look at the file, as a reopen would see it
        EXPECT_FALSE(reader.HasKey("Coins"));
    }
    game.EndFrame();
    EXPECT_EQ(game.PendingWrites(), 0u);
    {
        SqliteProfileStore reader(path, log, ProfileAccess::Read);
        EXPECT_EQ(reader.GetInt("Coins"), 1200);
        EXPECT_EQ(reader.GetString("avatarnameis"), "Ace");
    }
    game.SetInt("TotalKills", 1);
    game.Save();
    {
        SqliteProfileStore reader(path, log, ProfileAccess::Read);
        EXPECT_EQ(reader.GetInt("TotalKills"), 1);
    }
    EXPECT_TRUE(log.Entries().empty());
}

// --- kill at any moment -----------------------------------------------------------------

struct KillCase {
    const char* name;
    bool saveEveryFrame;  // Save instead of EndFrame
    int killAfterFrames;  // the parent kills once the child reports this many finished frames
    int thenWaitMicros;  // and this long after, so the kill lands anywhere in a later frame
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

// The child plays frames that each set a counter, a text carrying the same number (big enough
// to span several pages) and a row of slots to it, reporting every finished frame down a pipe.
// The parent kills it at a moment it does not choose precisely, mostly inside a frame's commit.
constexpr int kSlots = 16;

[[noreturn]] void PlayFramesUntilKilled(const std::string& path, bool saveEveryFrame, int reportFd) {
    LogSink log;
    SqliteProfileStore store(path, log);
    if (!store.Healthy()) _exit(3);
    store.SetInt("TotalKills", 7);
    store.Save();
    const std::string padding(20000, 'x');
    for (int frame = 1; frame <= 200000; ++frame) {
        store.SetInt("Coins", frame);
        store.SetString("Ledger", std::to_string(frame) + padding);
        for (int slot = 0; slot < kSlots; ++slot) store.SetInt("Slot" + std::to_string(slot), frame);
        if (saveEveryFrame)
            store.Save();
        else
            store.EndFrame();
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
    _exit(5);  // never killed
}

class SqliteProfileKill : public testing::TestWithParam<KillCase> {};

TEST_P(SqliteProfileKill, NothingFinishedIsLostAndTheFileOpens) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PlayFramesUntilKilled(path, GetParam().saveEveryFrame, fds[1]);
    }
    close(fds[1]);
    int reported = 0, frame = 0;
    while (reported < GetParam().killAfterFrames && read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
    usleep(static_cast<useconds_t>(GetParam().thenWaitMicros));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;  // what it finished before dying
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
    ASSERT_GE(reported, GetParam().killAfterFrames);

    LogSink log;
    SqliteProfileStore store(path, log);
    EXPECT_TRUE(store.Healthy());
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_EQ(store.GetInt("TotalKills"), 7);
    const int coins = store.GetInt("Coins");
    EXPECT_GE(coins, reported);  // every finished frame is there
    EXPECT_LE(coins, reported + 1);  // at most the one it was reporting when it died
    EXPECT_EQ(store.GetString("Ledger"), std::to_string(coins) + std::string(20000, 'x'))
        << "a frame's writes landed only in part";
    for (int slot = 0; slot < kSlots; ++slot) EXPECT_EQ(store.GetInt("Slot" + std::to_string(slot)), coins) << slot;
    EXPECT_TRUE(dir.Entries("profile.db.corrupt").empty());
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SqliteProfileKill,
                         testing::Values(KillCase{"FirstEndFrame", false, 1, 0}, KillCase{"EndFrameStream", false, 100, 317},
                                         KillCase{"EndFrameStreamLater", false, 100, 1409},
                                         KillCase{"PastACheckpoint", false, 400, 2203}, KillCase{"SaveStream", true, 20, 613},
                                         KillCase{"SaveStreamLater", true, 20, 2711}),
                         [](const testing::TestParamInfo<KillCase>& p) { return std::string(p.param.name); });

// The child dies by its own hand right after a chosen call: what that call made final must be there.
TEST(SqliteProfileStore, KilledRightAfterSaveOrEndFrameKeepsThoseWrites) {
    struct Case {
        const char* name;
        void (*play)(SqliteProfileStore&);
        std::vector<std::pair<std::string, int>> expected;  // -1 = absent
    };
    const std::vector<Case> cases = {
        {"after Save, later writes never ended a frame",
         [](SqliteProfileStore& s) {
             s.SetInt("TotalKills", 3);
             s.Save();
             s.SetInt("Coins", 50);
         },
         {{"TotalKills", 3}, {"Coins", -1}}},
        {"after EndFrame",
         [](SqliteProfileStore& s) {
             s.SetInt("Coins", 50);
             s.SetInt("Gun7", 1);
             s.EndFrame();
         },
         {{"Coins", 50}, {"Gun7", 1}}},
        {"after a Save with nothing new since EndFrame",
         [](SqliteProfileStore& s) {
             s.SetInt("TotalHeadshots", 2);
             s.EndFrame();
             s.Save();
             s.SetInt("TotalHeadshots", 9);
         },
         {{"TotalHeadshots", 2}}},
        {"after a delete",
         [](SqliteProfileStore& s) {
             s.SetInt("Gun3", 1);
             s.EndFrame();
             s.DeleteKey("Gun3");
             s.EndFrame();
         },
         {{"Gun3", -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::string path = dir.File("profile.db");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LogSink log;
            SqliteProfileStore store(path, log);
            c.play(store);
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        LogSink log;
        SqliteProfileStore store(path, log);
        EXPECT_TRUE(store.Healthy());
        for (const auto& [key, value] : c.expected) {
            if (value < 0)
                EXPECT_FALSE(store.HasKey(key)) << key;
            else
                EXPECT_EQ(store.GetInt(key, -1), value) << key;
        }
    }
}

// --- a broken file ------------------------------------------------------------------------

struct BrokenFileCase {
    const char* name;
    void (*spoil)(const std::string& path);
};

void PrintTo(const BrokenFileCase& c, std::ostream* out) { *out << c.name; }

void WriteGarbage(const std::string& path) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 131 % 251);
    WriteFile(path, "This is not a profile. " + bytes);
}

void WriteOneByte(const std::string& path) { WriteFile(path, "x"); }

void WriteShortText(const std::string& path) { WriteFile(path, "Coins=500\n"); }

void WriteForeignDatabase(const std::string& path) {
    RunSql(path, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
}

void WriteProfileOfAnotherShape(const std::string& path) {
    RunSql(path, "CREATE TABLE profile(key TEXT PRIMARY KEY, value TEXT);");
}

// Hand-made, with the right columns but nothing keeping one row per key: each write once added a row.
void WriteTableWithoutUniqueKey(const std::string& path) {
    RunSql(path,
           "CREATE TABLE profile(key TEXT, ival INTEGER, sval TEXT, kind INTEGER);"
           "CREATE INDEX byKey ON profile(key); INSERT INTO profile VALUES('Coins', 5, NULL, 0);");
}

// A real profile whose pages past the first were overwritten, as a failing disk might do.
void DamagePages(const std::string& path) {
    {
        LogSink log;
        SqliteProfileStore store(path, log);
        for (int i = 0; i < 400; ++i) store.SetString("Key" + std::to_string(i), std::string(100, 'v'));
        store.Save();
    }
    std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 4096u * 4);
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 % 256);
    WriteFile(path, bytes);
}

class SqliteProfileBrokenFile : public testing::TestWithParam<BrokenFileCase> {};

TEST_P(SqliteProfileBrokenFile, IsSetAsideReportedOnceAndPlayStartsBlank) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    GetParam().spoil(path);
    const std::string original = ReadFile(path);

    LogSink log;
    {
        SqliteProfileStore store(path, log);
        EXPECT_TRUE(store.Healthy());
        EXPECT_TRUE(store.Keys().empty());
        store.SetInt("Coins", 10);
        store.EndFrame();
    }
    const auto aside = dir.Entries("profile.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(dir.File(aside[0])), original);
    ASSERT_EQ(ErrorLines(log), 1);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find(path), std::string::npos);
    EXPECT_NE(log.Entries()[0].text.find(dir.File(aside[0])), std::string::npos);

    LogSink later;
    SqliteProfileStore reopened(path, later);
    EXPECT_EQ(reopened.GetInt("Coins"), 10);
    EXPECT_TRUE(later.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteProfileBrokenFile,
                         testing::Values(BrokenFileCase{"Garbage", WriteGarbage}, BrokenFileCase{"OneByte", WriteOneByte},
                                         BrokenFileCase{"ShortText", WriteShortText},
                                         BrokenFileCase{"ForeignDatabase", WriteForeignDatabase},
                                         BrokenFileCase{"OtherShape", WriteProfileOfAnotherShape},
                                         BrokenFileCase{"NoUniqueKey", WriteTableWithoutUniqueKey},
                                         BrokenFileCase{"DamagedPages", DamagePages}),
                         [](const testing::TestParamInfo<BrokenFileCase>& p) { return std::string(p.param.name); });

// A key kept unique by an index rather than the primary key is just as sound.
TEST(SqliteProfileStore, AHandMadeTableWithAUniqueKeyIsKept) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    RunSql(path,
           "CREATE TABLE profile(key TEXT NOT NULL, ival INTEGER, sval TEXT, kind INTEGER);"
           "CREATE UNIQUE INDEX oneRowPerKey ON profile(key); INSERT INTO profile VALUES('Coins', 5, NULL, 0);");
    LogSink log;
    {
        SqliteProfileStore store(path, log);
        EXPECT_EQ(store.GetInt("Coins"), 5);
        store.SetInt("Coins", 6);
        store.Save();
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(dir.Entries("profile.db.corrupt").empty());
    LogSink later;
    SqliteProfileStore reopened(path, later, ProfileAccess::Read);
    EXPECT_EQ(reopened.GetInt("Coins"), 6);
}

TEST(SqliteProfileStore, ASecondBrokenFileDoesNotOverwriteTheFirst) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    LogSink log;
    WriteFile(path, "first broken file");
    { SqliteProfileStore store(path, log); }
    WriteFile(path, "second broken file");  // same second: the names must still differ
    { SqliteProfileStore store(path, log); }
    const auto aside = dir.Entries("profile.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(dir.File(aside[0])), ReadFile(dir.File(aside[1]))};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
    EXPECT_EQ(ErrorLines(log), 2);
}

// A broken file opened only to read is reported and left exactly as it is.
TEST(SqliteProfileStore, AReaderLeavesABrokenFileAlone) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    WriteFile(path, "x");
    LogSink log;
    SqliteProfileStore reader(path, log, ProfileAccess::Read);
    EXPECT_EQ(reader.OpenState(), ProfileOpenState::Failed);
    EXPECT_NE(reader.OpenFailure().find("not a readable profile"), std::string::npos) << reader.OpenFailure();
    EXPECT_EQ(ReadFile(path), "x");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"profile.db"}));
}

// --- other programs on the same file -----------------------------------------------------

// Only what this program wrote goes to the file: a value changed on disk by someone else
// while we play is not overwritten with the one we loaded.
TEST(SqliteProfileStore, WritesOnlyTheKeysItChanged) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    LogSink log;
    SqliteProfileStore store(path, log);
    store.SetInt("Coins", 100);
    store.SetInt("Gun7", 0);
    store.EndFrame();
    RunSql(path, "UPDATE profile SET ival = 4600 WHERE key = 'Coins';");
    store.SetInt("Gun7", 1);
    store.Save();
    LogSink later;
    SqliteProfileStore reader(path, later, ProfileAccess::Read);
    EXPECT_EQ(reader.GetInt("Coins"), 4600);
    EXPECT_EQ(reader.GetInt("Gun7"), 1);
}

// A reader's lock is brief; a write that meets it waits instead of failing.
TEST(SqliteProfileStore, AWriteWaitsOutABriefLockOfAnotherProgram) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    LogSink log;
    SqliteProfileStore store(path, log);
    store.SetInt("Coins", 1);
    store.EndFrame();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(3);
        const char go = 1;
        if (write(ready[1], &go, 1) != 1) _exit(4);
        usleep(300 * 1000);  // holds the write lock a moment, as a tool reading the file might
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        _exit(0);
    }
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    store.SetInt("Coins", 2);
    store.EndFrame();
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(store.Healthy());
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

// --- a disk that refuses writes -------------------------------------------------------------

// Caps the size of any file this process writes, so every write to the profile fails as on a
// full disk. Unlike file permissions this also holds for root, and for files already open.
class RefuseFileWrites {
public:
    RefuseFileWrites() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~RefuseFileWrites() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(SqliteProfileStore, RefusedWritesAreReportedOnceServedFromMemoryAndRetried) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    LogSink log;
    SqliteProfileStore store(path, log);
    store.SetInt("Coins", 100);
    store.EndFrame();

    // No assertions inside: a failing one would print while writes are refused.
    bool healthyWhileRefused = true;
    int coinsWhileRefused = 0;
    size_t pendingWhileRefused = 0;
    {
        RefuseFileWrites refuse;
        store.SetInt("Coins", 250);
        store.EndFrame();
        store.SetString("avatarnameis", "Ace");
        for (int frame = 0; frame < 10; ++frame) store.EndFrame();
        store.SetInt("TotalKills", 1);
        store.Save();
        healthyWhileRefused = store.Healthy();
        coinsWhileRefused = store.GetInt("Coins");
        pendingWhileRefused = store.PendingWrites();
    }
    EXPECT_FALSE(healthyWhileRefused);
    EXPECT_EQ(coinsWhileRefused, 250);
    EXPECT_EQ(pendingWhileRefused, 3u);
    EXPECT_EQ(ErrorLines(log), 1) << "one line per failure streak";
    EXPECT_TRUE(log.Contains(path));

    store.EndFrame();  // the disk takes writes again
    EXPECT_TRUE(store.Healthy());
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_EQ(ErrorLines(log), 1);

    LogSink later;
    SqliteProfileStore reopened(path, later, ProfileAccess::Read);
    EXPECT_EQ(reopened.GetInt("Coins"), 250);
    EXPECT_EQ(reopened.GetString("avatarnameis"), "Ace");
    EXPECT_EQ(reopened.GetInt("TotalKills"), 1);
    EXPECT_TRUE(later.Entries().empty());
}

// --- paths ----------------------------------------------------------------------------------

TEST(SqliteProfileStore, APathThatCannotBeOpenedPlaysInMemory) {
    TempDirectory dir;
    const std::string directory = dir.File("profile.db");
    std::filesystem::create_directory(directory);
    for (const std::string& path : {std::string("/proc/fireteam-none/profile.db"), directory}) {
        SCOPED_TRACE(path);
        LogSink log;
        SqliteProfileStore store(path, log);
        EXPECT_FALSE(store.Healthy());
        EXPECT_EQ(ErrorLines(log), 1);
        EXPECT_TRUE(log.Contains(path));
        store.SetInt("Coins", 5);
        store.EndFrame();
        store.Save();
        EXPECT_EQ(store.GetInt("Coins"), 5);
        EXPECT_EQ(ErrorLines(log), 1);
    }
    EXPECT_TRUE(std::filesystem::is_directory(directory)) << "a directory in the way is not moved";
    EXPECT_TRUE(dir.Entries("profile.db.corrupt").empty());
}

TEST(SqliteProfileStore, DefaultPathFollowsTheDataDirectoryAndCreatesIt) {
    TempDirectory dir;
    const std::string xdg = dir.File("xdg"), home = dir.File("home");
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {xdg, xdg + "/fireteam/profile.db"},
        {std::nullopt, home + "/.local/share/fireteam/profile.db"},
        {std::string(""), home + "/.local/share/fireteam/profile.db"},
        {std::string("relative/data"), home + "/.local/share/fireteam/profile.db"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("(unset)"));
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome ? c.xdgDataHome->c_str() : nullptr);
        EXPECT_EQ(SqliteProfileStore::DefaultPath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.expected).parent_path()));
    }
}

}  // namespace
}  // namespace ft
