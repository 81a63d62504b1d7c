// MemoryProfileStore: the saved profile held in memory only, for tests and as the fallback
// when no file can be used. Values are typed: an integer key reads as the default text and a
// text key as the default integer; a write of the other type replaces the value.
// Save and EndFrame do nothing, and Saves() counts the explicit saves for tests that check them.
#pragma once
#include "platform/store/ProfileStore.h"

#include <map>

namespace ft {

class MemoryProfileStore : public ProfileStore {
public:
    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    const Value* Raw(const std::string& key) const override;

    void Save() override { ++saves_; }
    void EndFrame() override {}

    [[nodiscard]] int Saves() const noexcept { return saves_; }  // explicit saves so far

private:
    std::map<std::string, Value> values_;
    int saves_ = 0;
};

}  // namespace ft
