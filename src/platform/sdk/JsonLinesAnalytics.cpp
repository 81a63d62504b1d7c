#include "platform/sdk/JsonLinesAnalytics.h"

#include "platform/engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ft {
namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF are refused).
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    // Plain char may be signed, so bytes are compared as unsigned.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // The lead byte fixes the length and narrows the second byte: 0xE0 needs at least 0xA0 to rule
    // out overlong forms, and 0xED at most 0x9F to rule out surrogates. So E2 82 AC gives 3, but
    // ED A0 80 gives 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead == 0xE0)
        length = 3, low = 0xA0;
    else if (lead == 0xED)
        length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF)
        length = 3;
    else if (lead == 0xF0)
        length = 4, low = 0x90;
    else if (lead == 0xF4)
        length = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3)
        length = 4;
    else
        return 0;
    // Must come before the reads below, as a sequence may be cut off by the end of the text.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string JsonLinesAnalytics::Quote(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\\ufffd";
                // Skips one byte only, so a valid character right after a bad byte survives; ED A0
                // 80 becomes three replacements.
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, LogSink& log) : path_(std::move(path)), log_(log) {
    // Never blocks and never writes through a link: a FIFO would hang the game on open, and a
    // link would append to whatever it names. Only a regular file of our own name is used.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    std::string why;
    if (fd < 0) {
        why = errno == ELOOP ? "it is a link" : errno == ENXIO ? "it is not a regular file" : std::strerror(errno);
    } else {
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            why = "it is not a regular file";
        } else if (fcntl(fd, F_SETFL, O_WRONLY | O_APPEND) != 0 || !(file_ = ::fdopen(fd, "a"))) {
            why = std::strerror(errno);
        }
        if (!file_) ::close(fd);
    }
    if (!file_) log_.LogError("Analytics: not writing to " + path_ + " (" + why + "); events are kept in memory only");
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_) std::fclose(file_);
}

void JsonLinesAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& name) {
    // Recorded first, so Events() is complete whatever happens to the file.
    events_.push_back({status, name});
    if (!file_) return;
    const std::string line =
        std::string("{\"status\":") + Quote(ProgressionStatusName(status)) + ",\"name\":" + Quote(name) + "}\n";
    // Flushed per line: the file is a log of a run that may end by a kill.
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    if (written) {
        failing_ = false;
        return;
    }
    // Saved at once, since later library calls may change errno.
    const int error = errno;
    std::clearerr(file_);
    if (failing_) return;  // once per streak
    failing_ = true;
    log_.LogError("Analytics: could not write to " + path_ + " (" + std::strerror(error) + "); events are kept in memory");
}

}  // namespace ft
