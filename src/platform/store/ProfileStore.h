// ProfileStore: the saved profile, a persistent key-value store of integers and texts.
// Keys are case-sensitive. An absent key reads 0 or the empty text. Reads are served from
// memory; every write is persisted by the store itself by the end of the frame (EndFrame),
// and Save() makes all writes durable at once.
//
// A saved profile can be hand-edited or come from another build, so integer reads are checked:
// the game registers what each key may hold (SetKeyRules) and a stored value outside it reads
// as the nearest allowed value, text where a number belongs reads as the default, and each
// such key is logged once. Values are kept as 64-bit and saturate into 32 bits, so nothing a
// file holds can wrap. AddInt is the saturating read-modify-write for counters and coins.
// This header has no dependencies so that the engine can own a store without linking a backend.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ft {

class LogSink;

// What one key may hold. Integer keys take min..max; text keys any text.
struct ProfileKeyRule {
    bool text = false;
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();
};

// The game's table of keys: the rule of a key, or nullopt for a key it does not know.
using ProfileKeyRules = std::optional<ProfileKeyRule> (*)(std::string_view key);

class ProfileStore {
public:
    using Value = std::variant<int64_t, std::string>;  // as stored; integers wider than the game's

    virtual ~ProfileStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;  // presence test
    // The stored integer, checked against the key's rule; absent or text: defaultValue.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::string> Keys() const = 0;  // sorted, for tools and tests
    virtual const Value* Raw(const std::string& key) const = 0;  // the stored value, unchecked; null if absent

    // key = GetInt(key) + delta, saturating at the key's range (or the 32-bit range).
    void AddInt(const std::string& key, int64_t delta);

    virtual void Save() = 0;  // all writes so far durable now
    virtual void EndFrame() = 0;  // called by the world once a frame: persist what is pending

    // Registers the game's key table; out-of-range reads are reported to log (once per key).
    void SetKeyRules(ProfileKeyRules rules, LogSink* log) {
        rules_ = rules;
        rulesLog_ = log;
    }
    [[nodiscard]] std::optional<ProfileKeyRule> RuleOf(std::string_view key) const {
        return rules_ ? rules_(key) : std::nullopt;
    }

private:
    void Report(const std::string& key, const std::string& what) const;

    ProfileKeyRules rules_ = nullptr;
    LogSink* rulesLog_ = nullptr;
    mutable std::set<std::string> reported_;  // keys already logged as out of range
};

}  // namespace ft
