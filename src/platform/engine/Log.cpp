#include "platform/engine/Log.h"

#include <cstdio>

namespace ft {

void LogSink::Write(LogLevel level, const std::string& text) {
    if (entries_.size() >= capacity_) entries_.erase(entries_.begin(), entries_.begin() + static_cast<long>(capacity_ / 2));
    entries_.push_back({level, text});
    if (echo_ && level >= echoLevel_) {
        static const char* names[] = {"info", "warning", "error"};
        std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], text.c_str());
    }
}

bool LogSink::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

int LogSink::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace ft
