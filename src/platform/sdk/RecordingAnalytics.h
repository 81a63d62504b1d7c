// RecordingAnalytics: the analytics client for tests; it keeps every progression event in
// order, including those sent before Initialize (the game may send from a scene that runs
// before the consent screen in a test).
#pragma once
#include "platform/sdk/AnalyticsClient.h"

namespace ft {

class RecordingAnalytics : public AnalyticsClient {
public:
    void Initialize() override {
        initialized_ = true;
        ++initializeCalls_;
    }
    bool IsInitialized() const override { return initialized_; }
    void ProgressionEvent(ProgressionStatus status, const std::string& name) override;
    const std::vector<ProgressionEventRecord>& Events() const override { return events_; }

    [[nodiscard]] int InitializeCalls() const noexcept { return initializeCalls_; }  // the game initialises every launch
    [[nodiscard]] bool Sent(ProgressionStatus status, const std::string& name) const;  // any event with both
    void Clear() { events_.clear(); }

private:
    std::vector<ProgressionEventRecord> events_;
    bool initialized_ = false;
    int initializeCalls_ = 0;
};

}  // namespace ft
