/*
 * Keeps log lines in memory for later searching and echoes the graver ones to stderr when asked.
 * Write first takes a string from the spare ones that KeepRoom reserves ahead, and makes a new one
 * only when none fits.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace ft {

void LogSink::Write(LogLevel level, std::string_view text) {
    // Dropping half at once keeps the costly shift rare: at a capacity of 200000 the oldest 100000
    // go.
    if (entries_.size() >= capacity_) entries_.erase(entries_.begin(), entries_.begin() + static_cast<long>(capacity_ / 2));
    // Only the last spare is tried.
    if (!spare_.empty() && spare_.back().capacity() >= text.size()) {
        std::string room = std::move(spare_.back());
        spare_.pop_back();
        room.assign(text);
        entries_.push_back({level, std::move(room)});
    } else {
        entries_.push_back({level, std::string(text)});
    }
    if (echo_ && level >= echoLevel_) {
        static const char* names[] = {"info", "warning", "error"};
        std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
    }
}

void LogSink::KeepRoom(size_t lines, size_t width) {
    for (size_t i = 0; i < lines; ++i) spare_.emplace_back().reserve(width);
    entries_.reserve(entries_.size() + spare_.size());
}

bool LogSink::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

int LogSink::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace ft
