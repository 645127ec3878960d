#pragma once
// The wall clock for dates: local time with its offset from UTC. Tests replace it and move it.
#include <cstdint>
#include <functional>

namespace engine {

// An instant as the local clock shows it: ticks of 100 ns since 0001-01-01T00:00 local time,
// and the local offset from UTC in minutes. Two instants compare by their UTC ticks.
struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 1970-01-01 in ticks since 0001-01-01.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;
    int32_t offsetMinutes = 0;

    constexpr int64_t UtcTicks() const { return ticks - offsetMinutes * TicksPerMinute; }
    // Local calendar date as days since 0001-01-01.
    constexpr int64_t LocalDay() const { return ticks / TicksPerDay; }
    constexpr DateTime AddSeconds(double seconds) const {
        return {ticks + static_cast<int64_t>(seconds * TicksPerSecond), offsetMinutes};
    }
    // Seconds from `earlier` to this instant, measured on UTC (a zone change does not count).
    constexpr double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(UtcTicks() - earlier.UtcTicks()) / TicksPerSecond;
    }
    static DateTime FromUtcTicks(int64_t utcTicks, int32_t offsetMinutes) {
        return {utcTicks + offsetMinutes * TicksPerMinute, offsetMinutes};
    }
    static DateTime FromUnixSeconds(double seconds, int32_t offsetMinutes) {
        return FromUtcTicks(UnixEpochTicks + static_cast<int64_t>(seconds * TicksPerSecond), offsetMinutes);
    }
    // Civil date helpers (proleptic Gregorian).
    static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second, int32_t offsetMinutes = 0,
                              int64_t extraTicks = 0);
    void ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second, int64_t& subSecondTicks) const;
};

class WallClock {
public:
    using Source = std::function<DateTime()>;
    // Local now (with the machine's offset, or the injected clock's).
    static DateTime Now();
    static DateTime UtcNow() { return DateTime::FromUtcTicks(Now().UtcTicks(), 0); }
    // Tests: fix the clock at an instant; Advance moves it; Reset returns to the system clock.
    static void Set(DateTime instant);
    static void Advance(double seconds);
    static void Reset();
    static bool IsFake();
};

}  // namespace engine
