/*
 * Keeps diagnostic lines in memory for reading back and echoes chosen ones to stderr. A new line
 * takes text room that KeepRoom made ahead when the next spare is big enough, and the searches see
 * just the lines still held. Text is stored and echoed as given, so a caller with outside text
 * runs it through Printable first.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace ft {

std::string Printable(std::string_view text, size_t most) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), most) + 16);
    auto escape = [&](unsigned char c) { out += std::string("\\x") + hex[c >> 4] + hex[c & 15]; };
    size_t i = 0;
    // The limit counts bytes written, escapes included, and the last piece goes in whole, so the
    // body can pass `most` by up to 3 bytes.
    while (i < text.size() && out.size() < most) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f)
                escape(c);
            else if (c == '\\')
                out += "\\\\";
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A well-formed sequence is kept whole; C1 controls (U+0080 to U+009F) are escaped.
        const size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool whole = n > 0 && i + n <= text.size();
        for (size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Just the lead byte is escaped here; the bytes after it are judged afresh. C2 85 becomes
        // \xc2 and then, as a stray continuation byte, \x85.
        if (!whole || (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size() - i) + " more bytes)";
    return out;
}

void LogSink::Write(LogLevel level, std::string_view text) {
    // Dropping the oldest half at once keeps the costly shift rare: at 200000 lines, 100000 go and
    // the next 100000 writes shift nothing.
    if (entries_.size() >= capacity_) entries_.erase(entries_.begin(), entries_.begin() + static_cast<long>(capacity_ / 2));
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
        // The view need not end in a zero byte, so its length is passed along.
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
