// The saved profile as a player meets it through the real program: `fireteam profile`, one
// program per profile, paths that are no profile, full disks, writes that never succeed, and a
// refused run that leaves nothing behind.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/store/StoreTestSupport.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

namespace fs = std::filesystem;

// These tests start the built program as a child process and judge it by what a player could see:
// its exit status, the signal that ended it, its merged output and the files left behind.
// Typically a test seeds a profile in a fresh temporary folder with `profile set`, runs a command
// through Fireteam or Profile, then compares output, file bytes or folder entries. RunSql changes
// a profile behind the program's back. In the cases here status 1 is play that ran out of time, 2
// a refused run and 3 play whose progress could not be saved.
struct Outcome {
    int status = -1;  // exit status; -1 when ended by a signal
    int signal = 0;
    std::string out;  // stdout and stderr together
    // Only text ended by a newline counts, so a tail without one is dropped: "a\nb" gives one
    // line, "a". A check for exactly one line therefore also requires its closing newline.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
            lines.push_back(out.substr(start, nl - start));
        return lines;
    }
};

// Runs the real program with these arguments (no shell in between), from folder `cwd`, with an
// optional cap on the size of any file it writes (bytes; 0 = none).
Outcome Fireteam(const std::vector<std::string>& args, const std::string& cwd = "", rlim_t fileSizeCap = 0) {
    // fds[0] is the end to read and fds[1] the end to write. If no pipe can be made, the default
    // Outcome with status -1 fails the callers' status checks.
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        // Both streams share one pipe, so errors and normal output arrive in the order they were
        // written.
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        // _exit skips the exit handlers and buffered output the child inherited from the test
        // process. 120 here and 121 below stand apart from the statuses the tests expect of the
        // program.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(120);
        // The cap holds for each file separately and not for the pipe, so messages still get
        // through. Setting the hard limit as well keeps an ordinary user's program from raising it
        // again.
        if (fileSizeCap) {
            rlimit cap{fileSizeCap, fileSizeCap};
            setrlimit(RLIMIT_FSIZE, &cap);
        }
        // An ignored signal stays ignored across exec, which would hide a program that does not
        // handle the limit. With the default action such a program dies and the test sees it in
        // `signal`.
        std::signal(SIGXFSZ, SIG_DFL);  // as a shell would hand it over: the program must cope itself
        const std::string program = std::string(FIRETEAM_BINARY_DIR) + "/fireteam";
        // execv takes pointers to non-const char and a closing null pointer. The pointers borrow
        // from `program` and `args`, which both live until the call.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv failed, since on success it does not return.
        _exit(121);
    }
    // The parent must give up its own write end, or the read loop below would never see the end of
    // the output.
    close(fds[1]);
    Outcome run;
    char buf[4096];
    // The pipe is emptied before waiting. In the other order a child with more output than the
    // pipe holds would block on its write while the parent waited for it.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) run.out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int st = 0;
    waitpid(child, &st, 0);
    // Without extra flags waitpid reports only ended children, so one that did not exit was killed
    // by a signal; its status then stays -1.
    if (WIFEXITED(st))
        run.status = WEXITSTATUS(st);
    else
        run.signal = WTERMSIG(st);
    return run;
}

// The prefix goes in front of the action: {"get", "Coins"} becomes `profile --profile PATH get
// Coins`. `args` is taken by value, so the caller's list stays unchanged.
Outcome Profile(const std::string& path, std::vector<std::string> args) {
    args.insert(args.begin(), {"profile", "--profile", path});
    return Fireteam(args);
}

// Opening without the create flag makes a wrong path fail instead of leaving a new empty database.
// A failed ASSERT here leaves only this helper; the calling test goes on.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The link itself is looked at, not what it points to, so a dangling link counts as existing.
// Errors go into `ec` instead of being thrown, and a missing path gives false.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// --- fireteam profile -------------------------------------------------------------------

TEST(ProfileCommand, SetsGetsShowsAndResetsKeys) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    Outcome set = Profile(db, {"set", "Env_1", "3"});
    ASSERT_EQ(set.status, 0) << set.out;
    EXPECT_EQ(set.out, "Env_1 = 3\n");
    ASSERT_EQ(Profile(db, {"set", "avatarnameis", "Ace of Spades"}).status, 0);
    ASSERT_EQ(Profile(db, {"set", "LastClaimed", "12/23/2026 18:00:00"}).status, 0);

    EXPECT_EQ(Profile(db, {"get", "Env_1"}).out, "3\n");
    EXPECT_EQ(Profile(db, {"get", "avatarnameis"}).out, "Ace of Spades\n");
    EXPECT_EQ(Profile(db, {"get", "Coins"}).out, "0\n") << "an absent key reads its default";
    // The expected text fixes the order: uppercase sorts before lowercase, so avatarnameis comes
    // last although it was set before LastClaimed. Coins was only read, and reading a default must
    // not store it.
    Outcome show = Profile(db, {"show"});
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(show.out, "profile: " + db + "\nEnv_1 = 3\nLastClaimed = 12/23/2026 18:00:00\navatarnameis = Ace of Spades\n");

    // The unlocked level can be played at once.
    Outcome play = Fireteam({"autoplay", "--level", "4", "--max-seconds", "30", "--quiet", "--profile", db});
    EXPECT_EQ(play.status, 1) << "unfinished, not refused: " << play.out;
    // Env_1 holds the highest open index, counted from 0, while --level counts from 1: the value 3
    // set above opens level 4.
    EXPECT_NE(play.out.find("level 4 (index 3)"), std::string::npos) << play.out;

    Outcome reset = Profile(db, {"reset"});
    EXPECT_EQ(reset.status, 0) << reset.out;
    EXPECT_EQ(Profile(db, {"get", "Env_1"}).out, "0\n");
    EXPECT_EQ(Profile(db, {"show"}).out, "profile: " + db + "\n");
}

// A reader may read at any time, even where it cannot write: SQLite would need to make the log's
// index beside the file, and once refused with "unable to open database file".
TEST(ProfileCommand, ShowAndGetReadAProfileInAFolderThatCannotBeWritten) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    ASSERT_EQ(Profile(db, {"set", "Coins", "750"}).status, 0);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    // Root writes anywhere: read as an ordinary user instead.
    const std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string program = as + std::string(FIRETEAM_BINARY_DIR) + "/fireteam profile --profile " + db;
    // The shell splits the command, so the setpriv prefix can stand in front of the program. If
    // popen fails, `st` is -1, which does not count as a normal exit, and status becomes -1.
    auto run = [](const std::string& cmd, int& status) {
        std::string out;
        FILE* p = popen((cmd + " 2>&1").c_str(), "r");
        char buf[4096];
        for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        const int st = p ? pclose(p) : -1;
        status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return out;
    };
    // Takes write permission from the folder, checks both reads and a refused write, then gives
    // the owner full access back so that later steps and the folder's removal can work. The checks
    // are EXPECTs because an ASSERT would return before the permissions were restored.
    auto expectReads = [&](const std::string& coins) {
        fs::permissions(dir.Path(), readOnly);
        const std::vector<std::string> before = dir.Entries();
        int status = -1;
        EXPECT_EQ(run(program + " get Coins", status), coins + "\n");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(run(program + " show", status), "profile: " + db + "\nCoins = " + coins + "\n");
        EXPECT_EQ(status, 0);
        const std::string set = run(program + " set Coins 1", status);
        EXPECT_EQ(status, 2) << "writing is still refused: " << set;
        EXPECT_EQ(dir.Entries(), before) << "nothing written beside it";
        fs::permissions(dir.Path(), fs::perms::owner_all);
    };
    expectReads("750");
    // A player killed mid-match leaves its last writes in the log, not yet in the file.
    sqlite3* player = nullptr;
    // This connection stays open during the reads. Closing the last connection to a database in
    // WAL mode normally copies the log into the file and deletes it, and the case would be lost.
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &player, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(player,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "INSERT OR REPLACE INTO profile VALUES('Coins', 900, NULL, 0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Guards the setup: without a log the next reads would prove nothing about one.
    ASSERT_TRUE(Exists(db + "-wal"));
    // The file itself still holds 750, so 900 can come only from the log.
    expectReads("900");
    sqlite3_close(player);
}

TEST(ProfileCommand, BadKeyOrValueIsOneLineExitTwoAndNothingWritten) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    const std::string fresh = dir.File("fresh.db");
    ASSERT_EQ(Profile(db, {"set", "Coins", "500"}).status, 0);
    const std::string before = ReadFile(db);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each row pairs arguments with a piece of the message they must cause. Keys match by exact
    // spelling: `coins` and `Gun07` are unknown although `Coins` and `Gun7` are keys. 2147483648
    // is one above the largest 32-bit integer, and " 5" shows that leading spaces are not skipped.
    const std::vector<Case> cases = {
        {{"set", "Bogus", "1"}, "unknown key 'Bogus'"},
        {{"set", "coins", "1"}, "unknown key 'coins'"},
        {{"set", "Gun26", "1"}, "unknown key 'Gun26'"},
        {{"set", "Gun07", "1"}, "unknown key 'Gun07'"},
        {{"set", "Env_1", "40"}, "Env_1 needs a whole number from 0 to 39, not '40'"},
        {{"set", "Env_3", "10"}, "from 0 to 9"},
        {{"set", "Env_1", "-1"}, "not '-1'"},
        {{"set", "Coins", "lots"}, "not 'lots'"},
        {{"set", "Coins", "2147483648"}, "from 0 to 2147483647"},
        {{"set", "Coins", " 5"}, "not ' 5'"},
        {{"set", "Gun7", "2"}, "from 0 to 1"},
        {{"set", "LastClaimed", "yesterday"}, "needs a date and time"},
        {{"set", "avatarnameis", "a\nb"}, "without control characters"},
        {{"set", "Env_1"}, "needs a KEY and a VALUE"},
        {{"get"}, "needs one KEY"},
        {{"get", "Nonsense"}, "unknown key 'Nonsense'"},
        {{"show", "extra"}, "takes nothing more"},
        {{"frobnicate"}, "unknown action 'frobnicate'"},
        {{}, "needs what to do"},
        {{"--bogus", "show"}, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Each mistake is tried on an existing profile, which must keep its bytes, and on a
        // missing one, which must not be created.
        for (const std::string& path : {db, fresh}) {
            Outcome r = Profile(path, c.args);
            EXPECT_EQ(r.status, 2) << r.out;
            ASSERT_EQ(r.Lines().size(), 1u) << r.out;
            EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        }
    }
    EXPECT_EQ(ReadFile(db), before);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"profile.db"})) << "no new file, no side file";
}

// --- one program per profile -------------------------------------------------------------

TEST(OneProgramPerProfile, ASecondPlayerIsRefusedAReaderIsServed) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    ASSERT_EQ(Profile(db, {"set", "Coins", "700"}).status, 0);
    {
        // The block bounds the player's life: the store is destroyed at its end, which frees the
        // profile for the last two checks. The log is declared first so that it outlives the
        // store.
        LogSink log;
        SqliteProfileStore playing(db, log);  // another program is playing on it
        ASSERT_EQ(playing.OpenState(), ProfileOpenState::Ok);
        playing.SetInt(keys::Coins, 900);
        // After this call the 900 must be visible to other processes, as the `get` below reads it
        // while the store is still open.
        playing.EndFrame();

        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"autoplay", "--level", "1", "--quiet", "--profile", db},
              {"profile", "--profile", db, "set", "Coins", "5"},
              {"profile", "--profile", db, "reset"}}) {
            Outcome r = Fireteam(args);
            EXPECT_EQ(r.status, 2) << args[0] << ": " << r.out;
            ASSERT_EQ(r.Lines().size(), 1u) << r.out;
            EXPECT_NE(r.out.find("in use by another fireteam program"), std::string::npos) << r.out;
        }
        Outcome get = Profile(db, {"get", "Coins"});
        EXPECT_EQ(get.status, 0) << get.out;
        EXPECT_EQ(get.out, "900\n");
        EXPECT_EQ(Profile(db, {"show"}).status, 0);

        playing.SetInt(keys::Coins, 950);  // readers came and went: the player's writes still land
        playing.Save();
        EXPECT_TRUE(playing.Healthy());
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    }
    EXPECT_EQ(Profile(db, {"get", "Coins"}).out, "950\n");
    EXPECT_EQ(Profile(db, {"set", "Coins", "5"}).status, 0) << "free again once the player is gone";
}

// --- paths ----------------------------------------------------------------------------------

TEST(ProfilePaths, AFileNameThatLooksLikeAnAddressIsAPlainFile) {
    TempDirectory dir;
    // SQLite can read a name starting with "file:" as a URI. Taken that way, mode=memory would
    // keep the data in memory and leave no file.
    const std::string name = "file:saved.db?mode=memory&nolock=1";
    // Running from inside the folder lets the bare name be passed, so the argument really starts
    // with "file:". The read at the end uses the full path, which does not, and must find the same
    // data.
    Outcome set = Fireteam({"profile", "--profile", name, "set", "Coins", "77"}, dir.Path());
    ASSERT_EQ(set.status, 0) << set.out;
    EXPECT_TRUE(Exists(dir.File(name)));
    EXPECT_EQ(Fireteam({"profile", "--profile", dir.File(name), "get", "Coins"}).out, "77\n");
}

TEST(ProfilePaths, DevicesFoldersAndSpecialFilesAreRefusedWithoutSideFiles) {
    TempDirectory dir;
    ASSERT_EQ(symlink("/dev/null", dir.File("to-null").c_str()), 0);
    ASSERT_EQ(symlink(dir.File("nothing-here").c_str(), dir.File("dangling").c_str()), 0);
    // Opening a FIFO can block until the other end is opened, so the program has to recognise it
    // before an ordinary open.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_directory(dir.File("folder"));
    // Taken once all the odd entries exist, so the comparison at the end shows only what the
    // program added, including a target created through the dangling link.
    const std::vector<std::string> before = dir.Entries();
    for (const std::string& path :
         {std::string("/dev/null"), std::string("/dev/zero"), std::string("/dev/full"), dir.File("to-null"),
          dir.File("dangling"), dir.File("fifo"), dir.File("folder"), dir.File("no-folder/profile.db")}) {
        SCOPED_TRACE(path);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"autoplay", "--level", "1", "--quiet", "--profile", path},
              {"profile", "--profile", path, "set", "Coins", "1"}}) {
            Outcome r = Fireteam(args);
            EXPECT_EQ(r.status, 2) << r.out;
            EXPECT_EQ(r.Lines().size(), 1u) << r.out;
        }
    }
    EXPECT_EQ(dir.Entries(), before);
    // SQLite names its journal and log after the database path, and analytics go into the
    // profile's folder. A run with rights to write in /dev could leave them there.
    for (const char* side : {"/dev/null-journal", "/dev/null-wal", "/dev/analytics.jsonl"}) EXPECT_FALSE(Exists(side)) << side;
}

// The analytics file beside the profile never stops play: a FIFO once hung the program at start
// and a link made it append to the file it names.
TEST(ProfilePaths, AnAnalyticsFifoOrLinkIsReportedAndPlayGoesOn) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    const std::string analytics = dir.File("analytics.jsonl");
    const std::string target = dir.File("notes.txt");
    WriteFile(target, "mine\n");
    // Functions rather than ready files, because both cases use the same path and each must be
    // made just before its run.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(analytics.c_str(), 0600), 0); }},
        {"a link", [&] { fs::create_symlink(target, analytics); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        // Clears what the previous round left. Removing a link leaves its target alone, and on the
        // first round there is nothing to remove, which is no error.
        fs::remove(analytics);
        make();
        // A hang is cut short.
        const std::string cmd = "timeout -s KILL 120 " + std::string(FIRETEAM_BINARY_DIR) +
                                "/fireteam autoplay --level 1 --profile " + db + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        const int st = pclose(p);
        // A run that timeout had to kill does not give status 0, so a hang fails here too.
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
        EXPECT_NE(out.find("Analytics: not writing to " + analytics), std::string::npos) << out;
    }
    // Checked after both rounds: an append through the link would have changed these bytes.
    EXPECT_EQ(ReadFile(target), "mine\n");
}

// --- full disks and writes that never succeed ---------------------------------------------

TEST(FullDisk, AProfileThatCannotBeOpenedIsLeftAsItIsAndThePlayRefused) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    ASSERT_EQ(Profile(db, {"set", "Env_1", "5"}).status, 0);
    const std::string before = ReadFile(db);
    // Room for nothing new: SQLite cannot even make its shared-memory file.
    Outcome r = Fireteam({"autoplay", "--level", "2", "--quiet", "--profile", db}, "", 1);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(r.signal, 0) << "a file-size limit is an error, not a signal";
    EXPECT_NE(r.out.find("could not be opened (the disk is full"), std::string::npos) << r.out;
    // Env_1 = 5 opens level 2, but a blank profile would not. The word "locked" would therefore
    // betray that the program had gone on with an empty profile.
    EXPECT_EQ(r.out.find("locked"), std::string::npos) << "never played on a blank profile: " << r.out;
    EXPECT_EQ(ReadFile(db), before);
    // A full disk is no sign of damage, so the file must not be set aside as a corrupt one would
    // be.
    EXPECT_TRUE(dir.Entries("profile.db.corrupt").empty());
    EXPECT_EQ(Profile(db, {"get", "Env_1"}).out, "5\n");

    // The same limit with no profile there yet: a failed creation must not leave an empty file
    // that later passes for a profile.
    Outcome fresh = Fireteam({"autoplay", "--level", "1", "--quiet", "--profile", dir.File("new.db")}, "", 1);
    EXPECT_EQ(fresh.status, 2) << fresh.out;
    EXPECT_FALSE(Exists(dir.File("new.db"))) << "no empty profile left behind";
}

// Running out of time is status 1 wherever it happens, before the match as in it; a refused
// run (2) is one that could never have been played.
TEST(OutOfTime, BeforeTheMissionIsStatusOneAndWritesNothing) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    // One second is too short for the screens before a mission, so the limit runs out before play
    // starts.
    Outcome r = Fireteam({"autoplay", "--level", "1", "--max-seconds", "1", "--profile", db});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("did not lead into a mission within --max-seconds 1"), std::string::npos) << r.out;
    EXPECT_FALSE(Exists(db));
}

TEST(FullDisk, ADiskThatFillsDuringPlaySaysSoAtTheEndAndFails) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    ASSERT_EQ(Profile(db, {"set", "Coins", "100"}).status, 0);
    // The file can open and grow a little; the writes of the match soon exceed it.
    Outcome r = Fireteam({"autoplay", "--level", "1", "--quiet", "--profile", db}, "", 40 * 1024);
    EXPECT_EQ(r.signal, 0) << r.out;
    EXPECT_EQ(r.status, 3) << r.out;
    const auto lines = r.Lines();
    // Must stop the test when it fails: with fewer than two lines, size() - 2 would wrap round to
    // a huge index.
    ASSERT_GE(lines.size(), 2u) << r.out;
    EXPECT_NE(lines[lines.size() - 2].find("this run's progress is not saved"), std::string::npos) << r.out;
    // Read without the cap. Only the status is checked, since how many of the match's writes
    // landed before the limit is not fixed.
    EXPECT_EQ(Profile(db, {"get", "Coins"}).status, 0) << "the file still opens";
}

TEST(WritesThatNeverSucceed, EndPlayAfterBoundedRetriesWithOneClearLine) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    // Also creates the profile table, which must exist before a trigger can be attached to it.
    ASSERT_EQ(Profile(db, {"set", "Coins", "100"}).status, 0);
    // A file whose own rules reject one of the keys the game writes before play.
    RunSql(db,
           "CREATE TRIGGER refuse BEFORE INSERT ON profile WHEN NEW.key = 'CurrentMap' BEGIN SELECT RAISE(ABORT, 'refused'); "
           "END;");
    // Run without --quiet, so that a "result: won" line would show if play went on to the end.
    Outcome r = Fireteam({"autoplay", "--level", "1", "--profile", db});
    EXPECT_EQ(r.status, 3) << r.out;
    // The number comes from the store's own constant, so the test follows when that limit changes.
    const std::string giveUp = "giving up after " + std::to_string(SqliteProfileStore::kMaxFailedFlushes) + " failed writes";
    EXPECT_NE(r.out.find(giveUp), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("result: won"), std::string::npos) << "play stops, it does not pretend: " << r.out;
    const auto lines = r.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("not saved"), std::string::npos) << r.out;
}

// --- before play ----------------------------------------------------------------------------

TEST(BeforePlay, WhatHappenedIsShownAndARefusedRunWritesNothing) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    WriteFile(db, "x");  // one stray byte: not a profile, set aside, never written over
    Outcome r = Fireteam({"autoplay", "--level", "5", "--profile", db});
    EXPECT_EQ(r.status, 2) << r.out;
    const auto lines = r.Lines();
    // Exactly two lines: the damaged file was moved, then the level was refused.
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_NE(lines[0].find("moved it to " + db + ".corrupt-"), std::string::npos) << r.out;
    EXPECT_NE(lines[1].find("level 5 of map 0 is locked"), std::string::npos) << r.out;
    // The name is found by its prefix because the ending is chosen by the program. The count is
    // asserted before aside[0] is used.
    const auto aside = dir.Entries("profile.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(dir.File(aside[0])), "x");
    EXPECT_EQ(dir.Entries(), aside) << "no blank profile, no analytics file";

    // The file was moved away above, so this starts with no profile. Ten coins do not cover the
    // fee, and the --coins amount must not be stored by a refused run.
    Outcome tdm = Fireteam({"autoplay", "--tdm", "hard", "--coins", "10", "--profile", db});
    EXPECT_EQ(tdm.status, 2) << tdm.out;
    EXPECT_EQ(dir.Entries(), aside) << "the refused fee left no coins behind";

    // An existing profile keeps exactly what it held, though the screens ran before the refusal.
    ASSERT_EQ(Fireteam({"profile", "--profile", db, "set", "Coins", "10"}).status, 0);
    // Bytes are compared rather than values, so even a rewrite of the same values that changed the
    // file would show.
    const std::string before = ReadFile(db);
    Outcome again = Fireteam({"autoplay", "--tdm", "hard", "--profile", db});
    EXPECT_EQ(again.status, 2) << again.out;
    EXPECT_EQ(ReadFile(db), before);
    EXPECT_FALSE(Exists(dir.File("analytics.jsonl")));
}

// --- hand-edited values -------------------------------------------------------------------

TEST(HandEditedValues, ReadAsTheNearestValidValueAndSumsSaturate) {
    TempDirectory dir;
    const std::string db = dir.File("profile.db");
    ASSERT_EQ(Profile(db, {"set", "Coins", "1"}).status, 0);
    // SQL goes round the range checks of `profile set`, which would refuse these values. They
    // cover a number near the top, one below the range, one above it (2 to the power of 40) and a
    // text in place of a number.
    RunSql(db,
           "INSERT OR REPLACE INTO profile VALUES('Coins', 2147483000, NULL, 0);"
           "INSERT OR REPLACE INTO profile VALUES('Env_1', -5, NULL, 0);"
           "INSERT OR REPLACE INTO profile VALUES('TotalKills', 1099511627776, NULL, 0);"
           "INSERT OR REPLACE INTO profile VALUES('CurrentGun', 'rifle', NULL, 0);");
    Outcome show = Profile(db, {"show"});
    EXPECT_NE(show.out.find("Env_1 = -5  (out of range; reads as 0)"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("TotalKills = 1099511627776  (out of range; reads as 2147483647)"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("CurrentGun = \"rifle\"  (a text where a number belongs; reads as 0)"), std::string::npos)
        << show.out;

    // Env_1 reads as 0, which still opens index 0, the first level.
    Outcome win = Fireteam({"autoplay", "--level", "1", "--profile", db});
    ASSERT_EQ(win.status, 0) << win.out;
    EXPECT_NE(win.out.find("result: won"), std::string::npos) << "level 1 is playable: " << win.out;
    EXPECT_EQ(win.out.find("coins paid -"), std::string::npos) << win.out;
    // Only 647 coins fit above 2147483000. A larger bonus must stop at 2147483647 and not wrap to
    // a negative balance.
    EXPECT_EQ(Profile(db, {"get", "Coins"}).out, "2147483647\n") << "the bonus saturates";
    // The win counts from the value as read, 0, and stores 1; counting from the stored -5 would
    // have left the level locked.
    EXPECT_EQ(Profile(db, {"get", "Env_1"}).out, "1\n") << "the win unlocked the next level";
    EXPECT_EQ(Profile(db, {"get", "TotalKills"}).out, "2147483647\n");
    for (const char* key : {"Env_1", "TotalKills", "CurrentGun"}) {
        int lines = 0;
        // Adds one for each output line that has the quoted key followed by "holds". No such line
        // is accepted as well; a second one is not.
        for (const auto& line : win.Lines()) lines += line.find(std::string("\"") + key + "\" holds") != std::string::npos;
        EXPECT_LE(lines, 1) << key << " is logged once: " << win.out;
    }
}

// --- the command line -----------------------------------------------------------------------

TEST(CommandLine, IsStrictEverywhere) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // "nan" is accepted by C's own number parsing, so it has to be refused separately. The first
    // row shows that even --help does not excuse a stray argument.
    const std::vector<Case> cases = {
        {{"--help", "garbage"}, "unexpected argument 'garbage'"},
        {{"demo", "--seconds", "nan"}, "not 'nan'"},
        {{"demo", "--seconds"}, "--seconds needs a value"},
        {{"demo", "--seconds", "2", "--seconds", "3"}, "given twice"},
        {{"autoplay", "--seed", " -1"}, "not ' -1'"},
        {{"nonsense"}, "unknown command 'nonsense'"},
    };
    for (const auto& c : cases) {
        Outcome r = Fireteam(c.args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_EQ(r.Lines().size(), 1u) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    EXPECT_EQ(Fireteam({"--help"}).status, 0);
    EXPECT_EQ(Fireteam({"profile", "--help"}).status, 0);
}

}  // namespace
}  // namespace ft::test
