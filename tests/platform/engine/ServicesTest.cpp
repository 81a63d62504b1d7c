/*
 * Tests the small services beside the world: random numbers, calendar time, the device and the
 * log. The tests need no world or frames; each makes its own objects and checks their edge cases
 * directly.
 */
#include "TestWorld.h"

namespace ft::test {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndRangeConventions) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        // The third generator draws in every round, so all three stay in step. One difference in
        // 100 rounds is enough, since single draws out of ten values often agree.
        differs |= x != c.Range(0, 10);
    }
    EXPECT_TRUE(differs);

    Random r(1);
    bool sawTopInt = false, sawBottom = false;
    // Only 3, 4 and 5 can come up, so 5000 draws make missing either end practically impossible.
    for (int i = 0; i < 5000; ++i) {
        int v = r.Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);  // integer ranges exclude the top
        sawTopInt |= v == 5;
        sawBottom |= v == 3;
        float f = r.Range(2.0f, 2.5f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 2.5f);  // float ranges include it
    }
    EXPECT_TRUE(sawTopInt && sawBottom);
    // An empty range and a reversed one both give back the first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(ClockTest, DateTimeTextRoundTripsAndBadTextIsReported) {
    DateTime d{2026, 2, 28, 23, 59, 58};
    auto parsed = DateTime::TryParse(d.ToString());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, d);
    // Two seconds carry through minute, hour, day and month; 2026 has no 29 February.
    EXPECT_EQ(d.AddSeconds(2), (DateTime{2026, 3, 1, 0, 0, 0}));
    // The later time goes first for a positive result. 29 February lies between the two, hence two
    // days.
    EXPECT_EQ(SecondsBetween(DateTime{2024, 3, 1, 0, 0, 0}, DateTime{2024, 2, 28, 0, 0, 0}), 2 * 86400);  // leap year

    // In turn: empty, words, month 13, 30 February, hour 24, no seconds, another layout, and text
    // left over after a good start.
    for (const char* bad : {"", "yesterday", "13/01/2026 10:00:00", "02/30/2026 10:00:00", "01/01/2026 24:00:00",
                            "01/01/2026 10:00", "2026-01-01T10:00:00", "01/01/2026 10:00:00 PM extra"}) {
        EXPECT_FALSE(DateTime::TryParse(bad).has_value()) << bad;
    }
    EXPECT_TRUE(DateTime::TryParse("1/2/2026 3:04:05").has_value());
}

TEST(DeviceTest, OnlyWebAddressesOpen) {
    Device d;
    LogSink log;
    EXPECT_GT(d.systemMemorySize, 0);
    EXPECT_TRUE(d.OpenURL("https://example.org/privacy", log));
    // Other schemes are refused, and so are a web scheme with no host and a host with a space.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", "ftp://x"}) {
        EXPECT_FALSE(d.OpenURL(bad, log)) << bad;
    }
    // A refused address leaves no entry in the list.
    EXPECT_EQ(d.openedUrls().size(), 1u);
}

// Room kept ahead holds lines of any length as a plain write does: a longer one than the room,
// an empty one and a full sink's halving keep every text, level and order.
TEST(LogSinkTest, KeptRoomWritesTheSameLines) {
    LogSink kept, plain;
    kept.KeepRoom(3, 8);
    for (LogSink* log : {&kept, &plain}) {
        // Five writes into a capacity of four force both sinks to drop old lines.
        log->SetCapacity(4);
        log->Write(LogLevel::Info, "35PlayerHealthDiff");
        log->Write(LogLevel::Warning, "");
        log->Write(LogLevel::Error, "short");
        log->Write(LogLevel::Info, "a line longer than any room kept for it");
        log->Write(LogLevel::Info, "last");
    }
    // Must stop the test on a mismatch, because the loop indexes both lists by the plain sink's
    // size.
    ASSERT_EQ(kept.Entries().size(), plain.Entries().size());
    for (size_t i = 0; i < plain.Entries().size(); ++i) {
        EXPECT_EQ(kept.Entries()[i].text, plain.Entries()[i].text) << i;
        EXPECT_EQ(kept.Entries()[i].level, plain.Entries()[i].level) << i;
    }
    // Checked on its own: two sinks that both lost the newest line would still agree with each
    // other.
    EXPECT_EQ(plain.Entries().back().text, "last");
}

}  // namespace
}  // namespace ft::test
