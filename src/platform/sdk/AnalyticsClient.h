// AnalyticsClient: the analytics package's surface the game uses: initialise, and the
// progression event (status and a name). Backends: a recording sink for tests and a
// JSON-lines file for the game.
#pragma once
#include <string>
#include <vector>

namespace ft {

enum class ProgressionStatus { Start, Complete, Fail };

const char* ProgressionStatusName(ProgressionStatus status);  // "Start", "Complete", "Fail"

struct ProgressionEventRecord {
    ProgressionStatus status;
    std::string name;
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& name) = 0;
    virtual const std::vector<ProgressionEventRecord>& Events() const = 0;  // everything sent this run
};

}  // namespace ft
