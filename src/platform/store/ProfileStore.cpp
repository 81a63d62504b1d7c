/*
 * Implements the checked integer access shared by the stores, on top of their Raw and SetInt and
 * the registered key rules.
 */
#include "platform/store/ProfileStore.h"

#include "platform/engine/Log.h"

#include <algorithm>

namespace ft {

// With a range of 0 to 100, a stored 250 reads as 100 and is reported; the stored value stays
// unchanged. The default is returned without a range check.
int32_t ProfileStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const Value* stored = Raw(key);
    if (!stored) return defaultValue;
    const std::optional<ProfileKeyRule> rule = RuleOf(key);
    const auto* number = std::get_if<int64_t>(stored);
    if (!number) {
        if (rule && !rule->text) Report(key, "holds a text where a number belongs; reading " + std::to_string(defaultValue));
        return defaultValue;
    }
    // Without an integer rule the full 32-bit range applies, which keeps the final cast lossless.
    const ProfileKeyRule range = rule && !rule->text ? *rule : ProfileKeyRule{};
    const int64_t value = std::clamp<int64_t>(*number, range.min, range.max);
    if (value != *number)
        Report(key, "holds " + std::to_string(*number) + ", outside " + std::to_string(range.min) + " to " +
                        std::to_string(range.max) + "; reading " + std::to_string(value));
    return static_cast<int32_t>(value);
}

void ProfileStore::AddInt(const std::string& key, int64_t delta) {
    const std::optional<ProfileKeyRule> rule = RuleOf(key);
    const ProfileKeyRule range = rule && !rule->text ? *rule : ProfileKeyRule{};
    // Both terms fit in 33 bits once the delta is bounded, so the sum itself cannot overflow.
    const int64_t bounded = std::clamp<int64_t>(delta, -(int64_t{1} << 32), int64_t{1} << 32);
    // Bounding the delta does not alter the result, because 2^32 already exceeds the width of any
    // 32-bit range.
    const int64_t sum = std::clamp<int64_t>(int64_t{GetInt(key)} + bounded, range.min, range.max);
    SetInt(key, static_cast<int32_t>(sum));
}

void ProfileStore::Report(const std::string& key, const std::string& what) const {
    // Without a log the key is not marked, so it can still be reported once a log is set.
    if (!rulesLog_ || !reported_.insert(key).second) return;
    rulesLog_->LogWarning("Saved profile: \"" + key + "\" " + what);
}

}  // namespace ft
