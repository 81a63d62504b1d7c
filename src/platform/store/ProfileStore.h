// ProfileStore: the saved profile, a persistent key-value store of integers and texts.
// Keys are case-sensitive. An absent key reads 0 or the empty text. Reads are served from
// memory; every write is persisted by the store itself by the end of the frame (EndFrame),
// and Save() makes all writes durable at once.
// This header has no dependencies so that the engine can own a store without linking a backend.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ft {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;                              // presence test
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;  // absent or text: default
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::string> Keys() const = 0;                                  // sorted, for tools and tests

    virtual void Save() = 0;      // all writes so far durable now
    virtual void EndFrame() = 0;  // called by the world once a frame: persist what is pending
};

}  // namespace ft
