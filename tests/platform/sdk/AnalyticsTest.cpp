// The analytics backends: both keep every progression event; the JSON-lines one also leaves a
// file in which every line is a valid JSON object whatever the event name holds.
#include "platform/engine/Log.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace ft {
namespace {

// A strict reader for the one shape the file holds: an object of string members. Returns
// nothing when the line is not valid JSON of that shape.
class JsonLineReader {
public:
    explicit JsonLineReader(const std::string& line) : s_(line) {}

    // Reads the whole line by recursive descent, with no whitespace skipped, so it accepts only
    // the compact form the writer emits. The loop body runs before the first comma check, so {}
    // fails, and so does a trailing comma, because a key must follow each comma.
    std::optional<std::map<std::string, std::string>> Object() {
        std::map<std::string, std::string> members;
        if (!Eat('{')) return std::nullopt;
        do {
            auto key = String();
            if (!key || !Eat(':')) return std::nullopt;
            auto value = String();
            if (!value) return std::nullopt;
            // A repeated key overwrites the earlier value, leaving the map one member shorter, so
            // a caller that checks the size notices it.
            members[*key] = *value;
        } while (Eat(','));
        // The closing brace must be the last byte. Two objects run together on one line fail here.
        if (!Eat('}') || i_ != s_.size()) return std::nullopt;
        return members;
    }

private:
    // Moves on only when the character matches. On a mismatch or at the end the position stays
    // put, which lets Object test for a comma and then for the brace at the same place.
    bool Eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }

    // Encodes a code point as one to four UTF-8 bytes: the lead byte marks the length and each
    // later byte carries six bits. For example 0xE9 gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 |
    // 0x29).
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800)
            out += static_cast<char>(0xC0 | cp >> 6), out += static_cast<char>(0x80 | (cp & 0x3F));
        else if (cp < 0x10000)
            out += static_cast<char>(0xE0 | cp >> 12), out += static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                out += static_cast<char>(0x80 | (cp & 0x3F));
        else
            out += static_cast<char>(0xF0 | cp >> 18), out += static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
                out += static_cast<char>(0x80 | (cp >> 6 & 0x3F)), out += static_cast<char>(0x80 | (cp & 0x3F));
    }

    // Checks up front that four characters remain, so the loop can index freely. Each digit shifts
    // the earlier ones up four bits: 001f gives 1 * 16 + 15 = 31. A bad digit leaves the position
    // part way through, which does no harm because the whole parse then fails.
    std::optional<unsigned> Hex4() {
        if (i_ + 4 > s_.size()) return std::nullopt;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
        }
        return v;
    }

    // Returns the decoded text once the closing quote is consumed, or nothing if the line ends
    // first. Unescaped bytes from 0x20 up are copied without checking that they form valid UTF-8,
    // so broken bytes show up only when the caller compares the result.
    std::optional<std::string> String() {
        if (!Eat('"')) return std::nullopt;
        std::string out;
        while (i_ < s_.size()) {
            // Unsigned matters: where char is signed, the bytes of a letter such as ü would be
            // negative and be refused as control characters below.
            const auto c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"') return out;
            if (c < 0x20) return std::nullopt;  // raw control characters are not allowed
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            const char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    auto cp = Hex4();
                    // Characters above U+FFFF are therefore accepted only as raw UTF-8 bytes. A
                    // writer that escaped them as surrogate pairs would fail this reader.
                    if (!cp || (*cp >= 0xD800 && *cp <= 0xDFFF)) return std::nullopt;  // no surrogates expected
                    AppendUtf8(out, *cp);
                    break;
                }
                default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Held by reference, so the line must outlive the reader.
    const std::string& s_;
    // The next unread byte, shared by all the parsing methods. Nothing rewinds it, so one reader
    // serves one call of Object.
    size_t i_ = 0;
};

// A final newline adds no empty entry, so the count equals the records written. A raw line break
// inside a name would split its record and raise the count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Analytics, BothBackendsKeepEveryEventInOrder) {
    test::TempDirectory dir;
    LogSink log;
    RecordingAnalytics recording;
    JsonLinesAnalytics jsonLines(dir.File("analytics.jsonl"), log);
    // The casts give both pointers the same type, which the braced list needs.
    for (AnalyticsClient* client : {static_cast<AnalyticsClient*>(&recording), static_cast<AnalyticsClient*>(&jsonLines)}) {
        EXPECT_FALSE(client->IsInitialized());
        client->ProgressionEvent(ProgressionStatus::Start, "MainMenu");  // before initialisation: kept too
        client->Initialize();
        EXPECT_TRUE(client->IsInitialized());
        client->ProgressionEvent(ProgressionStatus::Complete, "TDM Medium Win");
        client->ProgressionEvent(ProgressionStatus::Fail, "China TownLevel3Fail");
        ASSERT_EQ(client->Events().size(), 3u);
        EXPECT_EQ(client->Events()[0].status, ProgressionStatus::Start);
        EXPECT_EQ(client->Events()[1].name, "TDM Medium Win");
        EXPECT_EQ(client->Events()[2].status, ProgressionStatus::Fail);
    }
    EXPECT_TRUE(recording.Sent(ProgressionStatus::Complete, "TDM Medium Win"));
    // Same name but another status: a match on the name alone would wrongly pass.
    EXPECT_FALSE(recording.Sent(ProgressionStatus::Start, "TDM Medium Win"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(JsonLinesAnalytics, EveryLineIsValidJsonCarryingTheEvent) {
    struct Case {
        ProgressionStatus status;
        std::string name;
        std::string expectedName;  // as a JSON reader decodes it
    };
    // The control-character name is joined from pieces because building a string from a plain
    // literal stops at the first NUL. In the broken-bytes case each undecodable byte becomes one
    // U+FFFD, so the three bytes of an encoded surrogate give three.
    const std::vector<Case> cases = {
        {ProgressionStatus::Start, "LevelSelection", "LevelSelection"},
        {ProgressionStatus::Complete, "War ZoneLevel12Complete", "War ZoneLevel12Complete"},
        {ProgressionStatus::Fail, "say \"hi\" \\ back\\slash /", "say \"hi\" \\ back\\slash /"},
        {ProgressionStatus::Start, "line\nbreak\ttab\rreturn\b\f", "line\nbreak\ttab\rreturn\b\f"},
        {ProgressionStatus::Start, std::string("ctl\x01\x1f", 5) + std::string(1, '\0') + "end",
         std::string("ctl\x01\x1f", 5) + std::string(1, '\0') + "end"},
        {ProgressionStatus::Complete, "Zürich 東京 🎯", "Zürich 東京 🎯"},
        {ProgressionStatus::Fail, "bad \xff byte \xc3 cut \xed\xa0\x80 surrogate",
         "bad \uFFFD byte \uFFFD cut \uFFFD\uFFFD\uFFFD surrogate"},
        {ProgressionStatus::Start, "", ""},
    };
    test::TempDirectory dir;
    const std::string path = dir.File("analytics.jsonl");
    LogSink log;
    {
        // Never initialised, yet its event must still reach the file. The scope ends this backend
        // before the next one opens the same path.
        JsonLinesAnalytics earlier(path, log);
        earlier.ProgressionEvent(ProgressionStatus::Start, "Consent");
    }
    {
        JsonLinesAnalytics analytics(path, log);  // a new run appends to the old file
        analytics.Initialize();
        for (const auto& c : cases) analytics.ProgressionEvent(c.status, c.name);
        EXPECT_TRUE(analytics.Writing());
    }
    const auto lines = Lines(test::ReadFile(path));
    ASSERT_EQ(lines.size(), cases.size() + 1);
    // Pins the exact bytes, member order and lack of spaces included, which the reader used below
    // would not fully check.
    EXPECT_EQ(lines[0], R"({"status":"Start","name":"Consent"})");
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("line " + lines[i + 1]);
        auto object = JsonLineReader(lines[i + 1]).Object();
        ASSERT_TRUE(object.has_value());
        // Must accompany the lookups below: indexing a map with a missing key yields an empty
        // string, which would pass as the name in the empty-name case.
        EXPECT_EQ(object->size(), 2u);
        EXPECT_EQ((*object)["status"], ProgressionStatusName(cases[i].status));
        EXPECT_EQ((*object)["name"], cases[i].expectedName);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(JsonLinesAnalytics, AFileThatCannotBeOpenedIsReportedAndEventsAreStillKept) {
    LogSink log;
    // The kernel provides /proc and lets nobody create folders there, so opening fails even when
    // the tests run as root.
    const std::string path = "/proc/fireteam-none/analytics.jsonl";
    JsonLinesAnalytics analytics(path, log);
    analytics.Initialize();
    analytics.ProgressionEvent(ProgressionStatus::Start, "MainMenu");
    analytics.ProgressionEvent(ProgressionStatus::Start, "GunSelection");
    EXPECT_FALSE(analytics.Writing());
    EXPECT_EQ(analytics.Events().size(), 2u);
    // Two events but one entry: the failure is reported once, not for each event.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_NE(log.Entries()[0].text.find(path), std::string::npos);
}

// Only a regular file of its own name is written: a FIFO once hung the game at start, and a link
// made it append to the file the link names. Each is reported once and play goes on in memory.
TEST(JsonLinesAnalytics, SpecialFilesAndLinksAreNeverWrittenThrough) {
    test::TempDirectory dir;
    const std::string target = dir.File("elsewhere.txt");
    std::ofstream(target) << "keep me\n";
    const std::string path = dir.File("analytics.jsonl");
    // Each entry puts a different obstacle at the same path. An ASSERT inside a lambda leaves only
    // that lambda, not the test.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"a link to a file", [&] { std::filesystem::create_symlink(target, path); }},
        {"a link to nothing", [&] { std::filesystem::create_symlink(dir.File("none"), path); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        // Clears the previous obstacle. It removes a link itself and not what the link names, so
        // the target survives, and a path that does not exist yet is no error.
        std::filesystem::remove_all(path);
        make();
        // A fresh log for each case, so the single entry expected below belongs to this obstacle
        // alone.
        LogSink log;
        JsonLinesAnalytics analytics(path, log);
        analytics.ProgressionEvent(ProgressionStatus::Start, "MainMenu");
        analytics.ProgressionEvent(ProgressionStatus::Start, "GunSelection");
        EXPECT_FALSE(analytics.Writing());
        EXPECT_EQ(analytics.Events().size(), 2u);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].text.find(path), std::string::npos);
    }
    // Checked after all the cases: an event appended through the link would have changed this
    // text.
    EXPECT_EQ(test::ReadFile(target), "keep me\n");
}

}  // namespace
}  // namespace ft
