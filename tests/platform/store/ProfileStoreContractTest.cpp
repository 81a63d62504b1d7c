// The behaviour every saved-profile backend shares, run against each of them. The SQLite
// backend also goes through a close and reopen of its file in the middle of each test.
#include "platform/engine/Log.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <variant>

namespace ft {
namespace {

// Only SqliteFile outlives its store object; the other two kinds lose their contents when the
// store is destroyed.
enum class Backend { Memory, SqliteFile, SqliteInMemory };

// Each test body runs once per backend and reaches it only through the ProfileStore interface.
// Calling Reopen after writes makes the file backend prove that they were stored, while the memory
// kinds simply carry on.
class ProfileStoreContract : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override { Reopen(); }

    void TearDown() override {
        // The store goes first, so anything it logs while closing is checked too. The message is
        // built only on failure, when the log has a first entry to show.
        store_.reset();
        EXPECT_TRUE(log_.Entries().empty()) << "first line: " << log_.Entries().front().text;
    }

    // Ends the session at a frame end and opens the profile again (the memory kinds keep theirs).
    void Reopen() {
        // On the call from SetUp there is no store yet, so the memory kinds also go on to be
        // created; later calls return here for them.
        if (store_ && GetParam() != Backend::SqliteFile) return;
        if (store_) store_->EndFrame();
        // Without this, the new store would open the file before the assignment destroyed the old
        // one, and the two would overlap.
        store_.reset();
        switch (GetParam()) {
            case Backend::Memory: store_ = std::make_unique<MemoryProfileStore>(); break;
            case Backend::SqliteFile: store_ = std::make_unique<SqliteProfileStore>(dir_.File("profile.db"), log_); break;
            case Backend::SqliteInMemory: store_ = std::make_unique<SqliteProfileStore>(":memory:", log_); break;
        }
    }

    ProfileStore& Store() { return *store_; }

    // Members are destroyed in reverse order, so the store goes before the log and the directory
    // it was given.
    test::TempDirectory dir_;
    LogSink log_;
    std::unique_ptr<ProfileStore> store_;
};

TEST_P(ProfileStoreContract, BlankProfileReadsDefaults) {
    EXPECT_FALSE(Store().HasKey("Coins"));
    EXPECT_EQ(Store().GetInt("Coins"), 0);
    EXPECT_EQ(Store().GetInt("Coins", 0), 0);
    EXPECT_EQ(Store().GetInt("Coins", 12), 12);
    EXPECT_EQ(Store().GetString("LastClaimed"), "");
    EXPECT_EQ(Store().GetString("LastClaimed", "never"), "never");
    EXPECT_TRUE(Store().Keys().empty());
}

TEST_P(ProfileStoreContract, ValuesAreTypedAndAWriteReplacesTheType) {
    Store().SetString("k", "text");
    EXPECT_TRUE(Store().HasKey("k"));
    // The key exists but holds text, so an integer read falls back to the default instead of
    // converting or failing.
    EXPECT_EQ(Store().GetInt("k"), 0);
    EXPECT_EQ(Store().GetInt("k", 7), 7);

    Store().SetInt("k", 5);
    Reopen();
    EXPECT_EQ(Store().GetInt("k"), 5);
    EXPECT_EQ(Store().GetString("k"), "");
    EXPECT_EQ(Store().GetString("k", "d"), "d");

    Store().SetString("k", "back to text");
    Reopen();
    EXPECT_EQ(Store().GetString("k"), "back to text");
    EXPECT_EQ(Store().GetInt("k", -1), -1);
}

TEST_P(ProfileStoreContract, DeletesReachTheStoredProfile) {
    Store().SetInt("a", 1);
    Store().SetInt("b", 2);
    Store().SetInt("c", 3);
    Reopen();
    Store().DeleteKey("b");
    // Deleting an absent key must be harmless and leave the other keys alone.
    Store().DeleteKey("never written");
    Reopen();
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_EQ(Store().GetInt("b"), 0);

    // A clear followed by writes in the same frame keeps the writes.
    Store().DeleteAll();
    // The key "d" is written and deleted after the clear, so only the last operation on each key
    // may count.
    Store().SetInt("d", 4);
    Store().DeleteKey("d");
    Store().SetString("e", "kept");
    Reopen();
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"e"}));
    EXPECT_EQ(Store().GetString("e"), "kept");
}

using Value = std::variant<int32_t, std::string>;

// Builds at least 100 KiB. Every 97th step, starting with the first, adds a piece with a two-byte
// letter, quotes and a newline; the others add a letter that moves seven places each time, so i =
// 1 gives 'h' and i = 2 gives 'o'.
std::string LongText() {
    std::string text;
    for (size_t i = 0; text.size() < 100 * 1024; ++i)
        text += i % 97 == 0 ? std::string("é;'\"\n") : std::string(1, static_cast<char>('a' + i * 7 % 26));
    return text;
}

TEST_P(ProfileStoreContract, AwkwardKeysAndValuesRoundTripUnchanged) {
    // The zero-byte value passes its length, or it would end after "a". The empty LastClaimed
    // checks that a stored empty string is told apart from a missing key.
    const std::vector<std::pair<std::string, Value>> entries = {
        {"Coins", 1500},
        {"Gun7", 1},
        {"Gun17", 0},
        {"Rank12", -42},
        {"max", INT32_MAX},
        {"min", INT32_MIN},
        {"avatarnameis", std::string("O'Brien \"Ace\"")},
        {"semi;colon", std::string("a; b; c;")},
        {"'); DROP TABLE profile;--", std::string("'); DROP TABLE profile;--")},
        {"Ünïcødé 名前", std::string("Zürich 東京 🎯")},
        {"", std::string("the empty key")},
        {"nul inside", std::string("a\0b", 3)},
        {"LastClaimed", std::string()},
        {"big", LongText()},
    };
    // The defaults 99 and "none" match no stored value, so a fallback can't be mistaken for a real
    // read. Each entry is also read as the other type, which must give the default.
    auto expectAll = [&](const char* when) {
        for (const auto& [key, value] : entries) {
            SCOPED_TRACE(std::string(when) + ", key '" + key + "'");
            EXPECT_TRUE(Store().HasKey(key));
            if (const auto* number = std::get_if<int32_t>(&value)) {
                EXPECT_EQ(Store().GetInt(key, 99), *number);
                EXPECT_EQ(Store().GetString(key, "none"), "none");
            } else {
                EXPECT_EQ(Store().GetString(key, "none"), std::get<std::string>(value));
                EXPECT_EQ(Store().GetInt(key, 99), 99);
            }
        }
    };
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<int32_t>(&value))
            Store().SetInt(key, *number);
        else
            Store().SetString(key, std::get<std::string>(value));
    }
    expectAll("before reopen");
    Reopen();
    expectAll("after reopen");

    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.first);
    // Keys must come back in byte order, which is how std::string compares; the empty key
    // therefore comes first.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(Store().Keys(), keys);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProfileStoreContract,
                         testing::Values(Backend::Memory, Backend::SqliteFile, Backend::SqliteInMemory),
                         [](const testing::TestParamInfo<Backend>& p) {
                             // The names become part of the test names, where GoogleTest wants
                             // them unique and made of letters, digits and underscores.
                             switch (p.param) {
                                 case Backend::Memory: return "Memory";
                                 case Backend::SqliteFile: return "SqliteFile";
                                 case Backend::SqliteInMemory: return "SqliteInMemory";
                             }
                             return "Unknown";
                         });

}  // namespace
}  // namespace ft
