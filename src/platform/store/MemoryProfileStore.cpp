/*
 * Keeps the profile in a sorted map of typed values, which the base class reads through Raw for
 * its checked integer access.
 */
#include "platform/store/MemoryProfileStore.h"

namespace ft {

bool MemoryProfileStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// The pointer stays valid until its key is deleted or the store cleared; a later write to the key
// changes the value it points to.
const ProfileStore::Value* MemoryProfileStore::Raw(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::string MemoryProfileStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

// Widened to 64 bits, the integer type GetInt looks for.
void MemoryProfileStore::SetInt(const std::string& key, int32_t value) { values_[key] = int64_t{value}; }

void MemoryProfileStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryProfileStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryProfileStore::DeleteAll() { values_.clear(); }

// The map's order makes the result sorted.
std::vector<std::string> MemoryProfileStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

}  // namespace ft
