// Clock: the local date and time, and the general date-and-time text form
// ("MM/dd/yyyy HH:mm:ss", the invariant general form) with a parser that reports failure.
// Game code reads the date only through the world's clock, so tests can fix and advance it.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace ft {

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    int64_t ToSeconds() const;  // seconds since 0001-01-01, for differences
    static DateTime FromSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t s) const { return FromSeconds(ToSeconds() + s); }
    DateTime AddMinutes(int64_t m) const { return AddSeconds(m * 60); }
    DateTime AddHours(int64_t h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(int64_t d) const { return AddSeconds(d * 86400); }
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }

    std::string ToString() const;  // general text form
    static std::optional<DateTime> TryParse(const std::string& text);  // nullopt when it is not a valid date
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);
    static int DaysInMonth(int year, int month);
};

// Seconds between two date-times (a - b).
inline int64_t SecondsBetween(const DateTime& a, const DateTime& b) { return a.ToSeconds() - b.ToSeconds(); }

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;  // local date and time
};

// The machine's local time.
class SystemClock : public Clock {
public:
    DateTime Now() const override;

private:
    // The HUD asks every frame; the local time is worked out again only when the second changes.
    mutable std::time_t lastSecond_ = -1;
    mutable DateTime last_{};
};

// A clock that stands still until told otherwise (tests, deterministic runs).
class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime now = {2026, 1, 1, 12, 0, 0}) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace ft
