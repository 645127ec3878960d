#pragma once
// Dates as the round-trip text kept in the saved record, and seconds as a timer clock.
#include "engine/core/WallClock.h"

#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Utilities {

class TimeUtils {
public:
    // "2026-03-05T14:07:09.2500000+01:00": local time, seven fractional digits, the UTC offset.
    static std::string ToSerializableString(const engine::DateTime& date);
    // Reads that form back; "Z" reads as offset 0, and so does a text without a zone.
    // Throws std::invalid_argument on anything else.
    static engine::DateTime FromSerializableString(std::string_view text);
    // As above without throwing: false on text that is not a round-trip date.
    static bool TryParse(std::string_view text, engine::DateTime& out);

    // True when `savedText` is a date on the same local calendar day as `now`; a text that does
    // not parse counts as another day.
    static bool IsSameLocalDay(std::string_view savedText, const engine::DateTime& now);

    // "mm:ss" below an hour, "hh:mm:ss" from one hour on (hours may have more digits);
    // the empty text for negative or not-a-number seconds.
    static std::string FormatClockFromSeconds(float sec);
};

}  // namespace Tessarin::Corvantine::Core::Utilities
