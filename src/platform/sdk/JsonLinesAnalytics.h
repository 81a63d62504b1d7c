// JsonLinesAnalytics: the game's analytics client. Every progression event is kept in memory
// like the recording client and appended to a file as one JSON object per line:
//   {"status":"Start","name":"MainMenu"}
// Each line is flushed as it is written, so a killed game keeps every event it sent. A file
// that cannot be opened or written is reported once; the events are still kept in memory.
#pragma once
#include "platform/sdk/AnalyticsClient.h"

#include <cstdio>

namespace ft {

class LogSink;

class JsonLinesAnalytics : public AnalyticsClient {
public:
    JsonLinesAnalytics(std::string path, LogSink& log);  // opens path for appending
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void Initialize() override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    void ProgressionEvent(ProgressionStatus status, const std::string& name) override;
    const std::vector<ProgressionEventRecord>& Events() const override { return events_; }

    [[nodiscard]] bool Writing() const noexcept { return file_ != nullptr && !failing_; }
    [[nodiscard]] std::string Path() const { return path_; }

    // A JSON string literal, quotes included; invalid UTF-8 becomes U+FFFD so the line stays valid.
    static std::string Quote(const std::string& text);

private:
    std::string path_;
    LogSink& log_;
    std::FILE* file_ = nullptr;
    bool failing_ = false;
    bool initialized_ = false;
    std::vector<ProgressionEventRecord> events_;
};

}  // namespace ft
