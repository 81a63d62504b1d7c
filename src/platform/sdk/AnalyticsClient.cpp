#include "platform/sdk/AnalyticsClient.h"

namespace ft {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Unknown";  // a value cast from outside the enum
}

}  // namespace ft
