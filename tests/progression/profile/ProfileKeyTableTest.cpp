// The game's table of profile keys, as the store applies it to what a file holds: hand-edited,
// foreign or overflowing values read as the nearest valid value, once logged, and sums saturate.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "platform/engine/Log.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/store/StoreTestSupport.h"
#include "progression/profile/ProfileKeyTable.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

// Keys match as exact text, so a number that merely parses to 7 is not enough: Gun07 and Gun+7 are
// unknown, and so is Gun with no number. Case counts as well, which is why coins has no rule
// although Coins has one. The numbered families stop at their ends: Gun25 is known, while Gun0 and
// Gun26 are not.
TEST(ProfileKeyTable, FamiliesArePlainConcatenationsWithinTheirRange) {
    struct Case {
        const char* key;
        bool known;
        int32_t min, max;
    };
    // In the rows marked false the two zeros are fillers; the loop leaves such a row before it
    // compares any range.
    const Case cases[] = {
        {"Gun7", true, 0, 1},
        {"Gun17", true, 0, 1},
        {"Gun25", true, 0, 1},
        {"Gun0", false, 0, 0},
        {"Gun26", false, 0, 0},
        {"Gun07", false, 0, 0},
        {"Gun+7", false, 0, 0},
        {"Gun", false, 0, 0},
        {"Env_1", true, 0, 39},
        {"Env_3", true, 0, 9},
        {"China", true, 0, 39},
        {"UnlockedLevels3", true, 0, 40},
        {"UnlockedLevels4", false, 0, 0},
        {"Reward1", true, 0, 1},
        {"RewardGiven1", true, 0, 1},
        {"Reward5", false, 0, 0},
        {"Rank12", true, 0, INT_MAX},
        {"SwordNo", true, -1, INT_MAX},
        {"coins", false, 0, 0},
        {"CurrentGun", true, 1, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto rule = keys::RuleOf(c.key);
        ASSERT_EQ(rule.has_value(), c.known);
        if (!rule) continue;
        EXPECT_FALSE(rule->text);
        EXPECT_EQ(rule->min, c.min);
        EXPECT_EQ(rule->max, c.max);
    }
    for (const char* key : {"LastClaimed", "DateInitialized", "ReceivedDate", "avatarnameis"})
        EXPECT_TRUE(keys::RuleOf(key)->text) << key;
}

// Values put in the file as another program would, then read through the game's table.
TEST(ProfileKeyTable, StoredValuesOutsideTheTableReadAsTheNearestValidValueLoggedOnce) {
    TempDirectory dir;
    const std::string path = dir.File("profile.db");
    {
        // This first store creates the profile table that the raw inserts below rely on. The block
        // ends its life before sqlite3_open takes the same file.
        LogSink log;
        SqliteProfileStore make(path, log);
        make.SetInt(keys::Coins, 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The columns are key, number, text and a flag that is 1 for a text entry. The large numbers
    // are chosen so that plain truncation to 32 bits would show: 2^40 would become 0 instead of
    // INT_MAX, and 2^31 would become negative and end at 0 instead of 39.
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "INSERT OR REPLACE INTO profile VALUES('Coins', 1099511627776, NULL, 0);"  // 2^40
                  "INSERT OR REPLACE INTO profile VALUES('Env_1', -5, NULL, 0);"
                  "INSERT OR REPLACE INTO profile VALUES('Env_2', 2147483648, NULL, 0);"  // 2^31
                  "INSERT OR REPLACE INTO profile VALUES('Env_3', 12, NULL, 0);"
                  "INSERT OR REPLACE INTO profile VALUES('TotalKills', 'many', NULL, 0);"  // text in a number
                  "INSERT OR REPLACE INTO profile VALUES('haveGrenade', 2.5, NULL, 0);"
                  "INSERT OR REPLACE INTO profile VALUES('CurrentGun', NULL, 'rifle', 1);"  // a text entry
                  "INSERT OR REPLACE INTO profile VALUES('PackageDay', -9999999999, NULL, 0);"  // a key the game does not know
                  "INSERT OR REPLACE INTO profile VALUES('Gun7', 1, NULL, 0);",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogSink log;
    SqliteProfileStore store(path, log);
    // The rules must be in place before the first read, since the clamping and its log line come
    // from them.
    store.SetKeyRules(keys::RuleOf, &log);
    struct Case {
        const char* key;
        int32_t reads;
        bool logged;
    };
    // Only whole numbers are clamped. Text in a number, a fraction and a text entry read as 0, so
    // 2.5 does not become 2, and CurrentGun gives 0 although its range starts at 1. PackageDay has
    // no rule and is held to the 32-bit range, hence INT_MIN.
    const Case cases[] = {
        {keys::Coins, INT_MAX, true}, {keys::Env_1, 0, true},        {keys::Env_2, 39, true},
        {keys::Env_3, 9, true},       {keys::TotalKills, 0, true},   {keys::haveGrenade, 0, true},
        {keys::CurrentGun, 0, true},  {"PackageDay", INT_MIN, true},  // a key the table does not know
        {"Gun7", 1, false},
    };
    // The second pass must return the same values without adding to the log, which the count of
    // one per key then proves.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cases) EXPECT_EQ(store.GetInt(c.key), c.reads) << c.key;
    // The quotes around the key make the search match that whole key in the message, and Gun7,
    // which is in range, must leave no line.
    for (const auto& c : cases) EXPECT_EQ(log.Count(std::string("\"") + c.key + "\" holds"), c.logged ? 1 : 0) << c.key;
    EXPECT_TRUE(store.Healthy());
    // Clamping happens on the way out only, so the odd values stay in the file until something
    // writes the key.
    EXPECT_EQ(store.PendingWrites(), 0u) << "reading changes nothing on disk";
}

TEST(ProfileKeyTable, SumsSaturateAtTheKeysRange) {
    LogSink log;
    // Both stores must saturate alike, so the same steps run on the memory store and then on the
    // SQLite one.
    for (int backend = 0; backend < 2; ++backend) {
        // Declared before the store, so the directory is destroyed after it and the database file
        // outlives its user.
        TempDirectory dir;
        std::unique_ptr<ProfileStore> store;
        if (backend == 0)
            store = std::make_unique<MemoryProfileStore>();
        else
            store = std::make_unique<SqliteProfileStore>(dir.File("profile.db"), log);
        store->SetKeyRules(keys::RuleOf, &log);
        store->SetInt(keys::Coins, INT_MAX);
        store->AddInt(keys::Coins, 1000);
        EXPECT_EQ(store->GetInt(keys::Coins), INT_MAX);
        // Coins goes from INT_MAX to exactly 0 here; the next 50 would make it -50, and the range
        // holds it at 0.
        store->AddInt(keys::Coins, -INT_MAX);
        store->AddInt(keys::Coins, -50);
        EXPECT_EQ(store->GetInt(keys::Coins), 0) << "never below the range";
        // SwordNo may go down to -1, so the first subtraction is kept and the second, which would
        // give -2, is not.
        store->SetInt(keys::SwordNo, 0);
        store->AddInt(keys::SwordNo, -1);
        store->AddInt(keys::SwordNo, -1);
        EXPECT_EQ(store->GetInt(keys::SwordNo), -1);
        store->SetInt("Unlisted", INT_MIN);
        store->AddInt("Unlisted", -1);
        EXPECT_EQ(store->GetInt("Unlisted"), INT_MIN) << "a key the table does not know saturates at 32 bits";
        // The first of the three additions reaches INT_MAX and the other two must leave it there
        // instead of wrapping.
        store->SetInt(keys::TotalKills, INT_MAX - 1);
        for (int i = 0; i < 3; ++i) store->AddInt(keys::TotalKills, 1);
        EXPECT_EQ(store->GetInt(keys::TotalKills), INT_MAX);
    }
}

}  // namespace
}  // namespace ft::test
