/*
 * Supplies the local time, from the system clock or from an instant pinned through Set or Advance,
 * and converts between ticks and calendar fields. The pinned instant is one value for the whole
 * process and stands still until it is changed or Reset. Both conversions go through a day count
 * from 1970-01-01 and treat the time of day separately.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {

namespace {
std::optional<DateTime>& Fake() {
    static std::optional<DateTime> fake;
    return fake;
}

// Days from civil, after Howard Hinnant's algorithm; day 0 is 1970-01-01.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March, which puts the leap day last: 2024-02-29 counts as part of 2023.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from March: April is month 1, and (153 + 2) / 5 = 31, the
    // length of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days, so the last day of an era stays in its last year: doe
    // 146096 becomes 145999, and 145999 / 365 is 399, where the plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int32_t offsetMinutes,
                             int64_t extraTicks) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    // The fields are already local time, so the offset is stored and not added.
    return {UnixEpochTicks + secs * TicksPerSecond + extraTicks, offsetMinutes};
}

void DateTime::ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second,
                       int64_t& subSecondTicks) const {
    const int64_t sinceEpoch = ticks - UnixEpochTicks;
    int64_t days = sinceEpoch / TicksPerDay;
    int64_t rem = sinceEpoch % TicksPerDay;
    // Before 1970 the remainder is negative. One tick before the epoch gives day 0, rem -1, which
    // turns into day -1 and its last tick: 1969-12-31 23:59:59.
    if (rem < 0) {
        rem += TicksPerDay;
        --days;
    }
    CivilFromDays(days, year, month, day);
    const int64_t secs = rem / TicksPerSecond;
    subSecondTicks = rem % TicksPerSecond;
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>((secs / 60) % 60);
    second = static_cast<int>(secs % 60);
}

DateTime WallClock::Now() {
    if (Fake()) return *Fake();
    const auto now = std::chrono::system_clock::now();
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ns / 1'000'000'000);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is in seconds east of UTC: 7200 becomes 120 minutes.
    const int32_t offset = static_cast<int32_t>(local.tm_gmtoff / 60);
    return DateTime::FromUtcTicks(DateTime::UnixEpochTicks + ns / 100, offset);
}

void WallClock::Set(DateTime instant) { Fake() = instant; }

// On a running system clock this also pins it, at the present moment plus `seconds`.
void WallClock::Advance(double seconds) { Fake() = Now().AddSeconds(seconds); }

void WallClock::Reset() { Fake().reset(); }

bool WallClock::IsFake() { return Fake().has_value(); }

}  // namespace engine
