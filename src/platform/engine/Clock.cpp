/*
 * Converts calendar dates to and from a count of seconds, reads and writes their text form, and
 * supplies the machine's local time. ToSeconds and FromSeconds go through a day number, with
 * DaysFromCivil and CivilFromDays as inverses, and the header's date arithmetic rests on that
 * pair. TryParse moves one index through the text with ReadNumber and Expect, gives up at the
 * first mismatch, and checks the ranges at the end.
 */
#include "platform/engine/Clock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace ft {

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from 0001-01-01 to the given date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end: 2024-02-29 becomes day 365 of
    // year 2023.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days; the adjustment for negative years
    // makes the division round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Gives the days before each month counted from March: 0 for March, 31 for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // days since 0000-03-01 shifted to 0001-01-01 base
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days, so that the last day of the cycle, 146096, gives year
    // 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 10 counted from March is January, which belongs to the next calendar year; the line
    // below adds it.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Reads exactly `digits` digits (or 1..digits when flexible) into out.
bool ReadNumber(const std::string& s, size_t& i, int minDigits, int maxDigits, int& out) {
    size_t start = i;
    int v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && static_cast<int>(i - start) < maxDigits) {
        v = v * 10 + (s[i] - '0');
        ++i;
    }
    int n = static_cast<int>(i - start);
    // The index may have moved even on failure, so a caller cannot retry from the same place.
    if (n < minDigits) return false;
    out = v;
    return true;
}

bool Expect(const std::string& s, size_t& i, char c) {
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}
}  // namespace

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A zero here makes every day of a bad month fail IsValid.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
           hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int64_t DateTime::ToSeconds() const { return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second; }

DateTime DateTime::FromSeconds(int64_t s) {
    // Rounds down for negative input too: -1 gives day -1 with 86399 seconds left, which is
    // 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rem = s - days * 86400;
    DateTime d;
    CivilFromDays(days, d.year, d.month, d.day);
    d.hour = static_cast<int>(rem / 3600);
    d.minute = static_cast<int>(rem % 3600 / 60);
    d.second = static_cast<int>(rem % 60);
    return d;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::TryParse(const std::string& raw) {
    // Accept surrounding blanks and 1-digit month/day/hour as the general form allows.
    size_t b = raw.find_first_not_of(" \t");
    size_t e = raw.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    std::string s = raw.substr(b, e - b + 1);
    size_t i = 0;
    DateTime d;
    if (!ReadNumber(s, i, 1, 2, d.month) || !Expect(s, i, '/')) return std::nullopt;
    if (!ReadNumber(s, i, 1, 2, d.day) || !Expect(s, i, '/')) return std::nullopt;
    if (!ReadNumber(s, i, 4, 4, d.year)) return std::nullopt;
    // A date with no time is accepted and means midnight.
    if (i == s.size()) {
        d.hour = d.minute = d.second = 0;
    } else {
        if (!Expect(s, i, ' ')) return std::nullopt;
        if (!ReadNumber(s, i, 1, 2, d.hour) || !Expect(s, i, ':')) return std::nullopt;
        if (!ReadNumber(s, i, 2, 2, d.minute) || !Expect(s, i, ':')) return std::nullopt;
        if (!ReadNumber(s, i, 2, 2, d.second)) return std::nullopt;
        if (i != s.size()) return std::nullopt;
    }
    // Well-formed digits can still name no real date, such as 02/30/2024.
    if (!IsValid(d.year, d.month, d.day, d.hour, d.minute, d.second)) return std::nullopt;
    return d;
}

DateTime SystemClock::Now() const {
    std::time_t t = std::time(nullptr);
    if (t == lastSecond_) return last_;
    std::tm tm{};
    localtime_r(&t, &tm);
    lastSecond_ = t;
    // The C library may report second 60 for a leap second, which IsValid would refuse, so it is
    // held at 59.
    last_ = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
    return last_;
}

}  // namespace ft
