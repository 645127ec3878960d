/*
 * Writes dates as fixed-width text, reads that text back and prints seconds as a clock. Reading
 * walks a bounds-checked cursor from left to right, validates the ranges and builds the date at
 * the very end, so a failed parse leaves the caller's value untouched. The throwing reader and the
 * same-day test both rest on that one parser.
 */
#include "game/core/utilities/TimeUtils.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Tessarin::Corvantine::Core::Utilities {

namespace {
using engine::DateTime;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table; the parser checks the month before calling.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Cursor over the text; every read checks the bounds so no input can run past the end.
class Scanner {
public:
    explicit Scanner(std::string_view t) : text(t) {}
    // Moves the cursor and writes out only after all the digits have passed, so a failure changes
    // neither.
    bool Digits(size_t count, int& out) {
        if (pos + count > text.size()) return false;
        int v = 0;
        for (size_t i = 0; i < count; ++i) {
            const char c = text[pos + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        pos += count;
        out = v;
        return true;
    }
    // Consumes c on a match and otherwise stays put, which lets the parser use it to probe for
    // optional parts.
    bool Char(char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    }
    bool AtEnd() const { return pos == text.size(); }
    char Peek() const { return pos < text.size() ? text[pos] : '\0'; }
    // Up to seven fraction digits, scaled to 100 ns ticks.
    bool Fraction(int64_t& ticks) {
        ticks = 0;
        size_t n = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++n > 7) return false;
            ticks = ticks * 10 + (text[pos] - '0');
            ++pos;
        }
        if (n == 0) return false;
        // Missing places count as zeros: .25 is read as 25 with n at 2, and five more steps make
        // it 2500000 ticks, a quarter of a second.
        for (; n < 7; ++n) ticks *= 10;
        return true;
    }

private:
    std::string_view text;
    size_t pos = 0;
};
}  // namespace

std::string TimeUtils::ToSerializableString(const DateTime& date) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int64_t sub = 0;
    date.ToCivil(y, mo, d, h, mi, s, sub);
    const int32_t off = date.offsetMinutes;
    // The sign is printed apart, because / and % of a negative offset would both carry it: -90
    // becomes '-', 1 and 30, printed as -01:30.
    const int32_t absOff = off < 0 ? -off : off;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", y, mo, d, h, mi, s,
                  static_cast<long long>(sub), off < 0 ? '-' : '+', absOff / 60, absOff % 60);
    return buf;
}

bool TimeUtils::TryParse(std::string_view text, DateTime& out) {
    Scanner in(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!in.Digits(4, y) || !in.Char('-') || !in.Digits(2, mo) || !in.Char('-') || !in.Digits(2, d)) return false;
    if (!in.Char('T') || !in.Digits(2, h) || !in.Char(':') || !in.Digits(2, mi) || !in.Char(':') || !in.Digits(2, s))
        return false;
    // The order matters: the month is tested before DaysInMonth uses it. 2023-02-29 fails here,
    // and so does a leap second written as 60.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return false;

    int64_t fraction = 0;
    // The fraction may be absent, but a point must be followed by one to seven digits.
    if (in.Char('.') && !in.Fraction(fraction)) return false;

    int32_t offset = 0;
    if (in.Char('Z')) {
        offset = 0;
    } else if (in.Peek() == '+' || in.Peek() == '-') {
        const bool negative = in.Char('-');
        if (!negative) in.Char('+');
        int oh = 0, om = 0;
        if (!in.Digits(2, oh) || !in.Char(':') || !in.Digits(2, om) || oh > 14 || om > 59) return false;
        offset = (negative ? -1 : 1) * (oh * 60 + om);
    }
    // Trailing characters, even a single space, make the text invalid.
    if (!in.AtEnd()) return false;
    out = DateTime::FromCivil(y, mo, d, h, mi, s, offset, fraction);
    return true;
}

DateTime TimeUtils::FromSerializableString(std::string_view text) {
    DateTime out;
    if (!TryParse(text, out)) {
        constexpr size_t shown = 40;
        std::string quoted(text.substr(0, shown));
        if (text.size() > shown) quoted += "...";
        throw std::invalid_argument("not a round-trip date: \"" + quoted + "\"");
    }
    return out;
}

bool TimeUtils::IsSameLocalDay(std::string_view savedText, const DateTime& now) {
    DateTime saved;
    return TryParse(savedText, saved) && saved.LocalDay() == now.LocalDay();
}

std::string TimeUtils::FormatClockFromSeconds(float sec) {
    if (std::isnan(sec) || sec < 0) return {};
    // Beyond the 32-bit range (infinity included) the clock stops at the largest count.
    const int64_t s = sec >= 2147483647.0f ? int64_t{2147483647} : static_cast<int64_t>(sec);
    char buf[48];
    // Whole seconds are cut, not rounded: 3599.9 shows 59:59, 3600 shows 01:00:00 and 3725 shows
    // 01:02:05.
    if (s < 3600)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>((s % 3600) / 60), static_cast<long long>(s % 60));
    return buf;
}

}  // namespace Tessarin::Corvantine::Core::Utilities
