// Animator: named triggers, booleans and floats, a speed, root motion and an enabled flag.
// Headless there is no pose; it remembers what was fired so tests and the transcript can see it.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RecentRecords.h"

namespace ft {

class Animator : public Component {
    FT_COMPONENT(Animator)
public:
    float speed = 1.0f;
    bool applyRootMotion = false;

    void SetTrigger(const std::string& name) { triggers_.push_back(name); }
    void ResetTrigger(const std::string& name) { resets_.push_back(name); }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? 0 : it->second;
    }
    void Play(const std::string& state) { played_.push_back(state); }

    // The latest kKept of each, oldest first.
    const RecentRecords<std::string>& firedTriggers() const { return triggers_; }
    const RecentRecords<std::string>& playedStates() const { return played_; }
    int TriggerCount(const std::string& name) const {
        int n = 0;
        for (auto& t : triggers_) n += t == name;
        return n;
    }

private:
    static constexpr size_t kKept = 64;
    RecentRecords<std::string> triggers_{kKept}, resets_{kKept}, played_{kKept};
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
};

}  // namespace ft
