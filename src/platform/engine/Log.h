// Log: the engine's diagnostic sink.
// Game code writes plain lines at three levels; tests read them back, the program prints
// those at or above the level asked for. Nothing here touches stdout unless echo is on.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ft {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// Outside text (a script's line, a name, a settings file) made safe to print on a terminal:
// control characters and broken UTF-8 become \xNN escapes (a backslash \\), and a text longer
// than `most` bytes is cut with a note of how much was left out.
std::string Printable(std::string_view text, size_t most = 200);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    void Log(const std::string& text) { Write(LogLevel::Info, text); }  // plain diagnostic line
    void LogWarning(const std::string& text) { Write(LogLevel::Warning, text); }  // something odd, play goes on
    void LogError(const std::string& text) { Write(LogLevel::Error, text); }  // something failed, play goes on
    void Write(LogLevel level, std::string_view text);
    // Room for `lines` more lines of up to `width` characters, made ahead (a level's load), so
    // that writing them later takes no memory from the heap.
    void KeepRoom(size_t lines, size_t width);

    const std::vector<LogEntry>& Entries() const { return entries_; }  // everything written so far
    bool Contains(const std::string& fragment) const;  // any line containing fragment
    int Count(const std::string& fragment) const;  // lines containing fragment
    void Clear() { entries_.clear(); }

    // Echo lines at or above this level to stderr (the program's choice; tests leave it off).
    void SetEcho(bool on, LogLevel minimum = LogLevel::Warning) {
        echo_ = on;
        echoLevel_ = minimum;
    }
    // Keep at most this many lines in memory (long autoplay runs).
    void SetCapacity(size_t lines) { capacity_ = lines; }

private:
    std::vector<LogEntry> entries_;
    std::vector<std::string> spare_;  // texts' room made ahead, taken by the next lines
    bool echo_ = false;
    LogLevel echoLevel_ = LogLevel::Warning;
    size_t capacity_ = 200000;
};

}  // namespace ft
