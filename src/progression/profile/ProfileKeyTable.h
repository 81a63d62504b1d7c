// ProfileKeyTable: what every key of the saved profile may hold, the game's one table of them.
// The store checks its integer reads against it (a hand-edited or foreign value reads as the
// nearest allowed one) and `fireteam profile set` refuses anything outside it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ProfileStore.h"

namespace ft::keys {

struct KeyEntry {
    const char* name;  // the key, or a family's prefix
    int first = -1, last = -1;  // a family: name + first .. name + last (decimal, no leading zeros)
    ProfileKeyRule rule{};
    bool date = false;  // a text in the clock's general date-and-time form
};

// Every key and family, in the order of the profile's table.
const std::vector<KeyEntry>& Table();

// The entry that covers key ("Gun7" -> the "Gun" family), or null for a key the game does not know.
const KeyEntry* EntryOf(std::string_view key);

// The rule of a key, in the form the store registers (SetKeyRules).
std::optional<ProfileKeyRule> RuleOf(std::string_view key);

// "0 to 39", "text", "a date such as 12/23/2026 18:00:00": for messages.
std::string Describe(const KeyEntry& entry);

}  // namespace ft::keys
