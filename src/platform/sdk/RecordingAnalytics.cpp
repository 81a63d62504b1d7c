/*
 * Appends events to a vector in call order, duplicates included, and Sent searches it for an exact
 * match of status and name.
 */
#include "platform/sdk/RecordingAnalytics.h"

namespace ft {

void RecordingAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& name) {
    events_.push_back({status, name});
}

bool RecordingAnalytics::Sent(ProgressionStatus status, const std::string& name) const {
    for (const auto& event : events_)
        if (event.status == status && event.name == name) return true;
    return false;
}

}  // namespace ft
