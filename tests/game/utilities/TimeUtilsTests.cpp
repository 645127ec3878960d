/*
 * Checks dates written to text and read back, the same-day test on saved text, and clock text made
 * from seconds. The expected values fix how a DateTime is stored: ticks count the local clock
 * reading at 10,000,000 to the second, and offsetMinutes stands beside them without being folded
 * in.
 */
#include "game/core/utilities/TimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using engine::DateTime;
using Tessarin::Corvantine::Core::Utilities::TimeUtils;

namespace {

TEST(TimeUtils, WritesRoundTripTextWithSevenDigitsAndTheOffset) {
    EXPECT_EQ(TimeUtils::ToSerializableString(DateTime::FromCivil(2026, 3, 5, 14, 7, 9, 60, 2'500'000)),
              "2026-03-05T14:07:09.2500000+01:00");
    EXPECT_EQ(TimeUtils::ToSerializableString(DateTime::FromCivil(2026, 12, 26, 6, 26, 4, 60, 1'234'567)),
              "2026-12-26T06:26:04.1234567+01:00");
    // An offset of -330 minutes is 5 hours 30 behind, with one sign for both parts. With no ticks
    // given, the fraction is still written as seven zeros.
    EXPECT_EQ(TimeUtils::ToSerializableString(DateTime::FromCivil(1999, 1, 2, 3, 4, 5, -330)),
              "1999-01-02T03:04:05.0000000-05:30");
    EXPECT_EQ(TimeUtils::ToSerializableString(DateTime::FromCivil(2024, 2, 29, 23, 59, 59, 0, 9'999'999)),
              "2024-02-29T23:59:59.9999999+00:00");
}

TEST(TimeUtils, ReadsBackTheSameInstantAndOffset) {
    for (const DateTime d :
         {DateTime::FromCivil(2026, 12, 26, 6, 26, 4, 60, 1'234'567), DateTime::FromCivil(1970, 1, 1, 0, 0, 0, -720, 1),
          DateTime::FromCivil(2400, 2, 29, 12, 0, 0, 840)}) {
        const DateTime back = TimeUtils::FromSerializableString(TimeUtils::ToSerializableString(d));
        EXPECT_EQ(back.ticks, d.ticks);
        EXPECT_EQ(back.offsetMinutes, d.offsetMinutes);
    }
}

TEST(TimeUtils, ReadsUniversalAndZonelessForms) {
    DateTime d;
    ASSERT_TRUE(TimeUtils::TryParse("2026-12-26T06:26:04.1234567Z", d));
    EXPECT_EQ(d.ticks, DateTime::FromCivil(2026, 12, 26, 6, 26, 4, 0, 1'234'567).ticks);
    EXPECT_EQ(d.offsetMinutes, 0);
    ASSERT_TRUE(TimeUtils::TryParse("2026-12-26T06:26:04", d));
    EXPECT_EQ(d.ticks, DateTime::FromCivil(2026, 12, 26, 6, 26, 4).ticks);
    ASSERT_TRUE(TimeUtils::TryParse("2026-12-26T06:26:04.5-08:00", d));
    // The expected ticks use offset 0, so reading -08:00 must not shift the clock time by eight
    // hours. The lone digit 5 means five tenths, 5'000'000 ticks.
    EXPECT_EQ(d.ticks, DateTime::FromCivil(2026, 12, 26, 6, 26, 4, 0, 5'000'000).ticks);
    EXPECT_EQ(d.offsetMinutes, -480);
}

TEST(TimeUtils, RejectsTextThatIsNotARoundTripDate) {
    for (const char* bad :
         {"", "yesterday", "2026-12-26", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2025-02-29T00:00:00Z",
          "2026-12-26T24:00:00Z", "2026-12-26T06:26:04.12345678Z", "2026-12-26T06:26:04.Z", "2026-12-26T06:26:04+1:00",
          "2026-12-26T06:26:04+01:00 ", "2026-12-26 06:26:04Z", "0000-01-01T00:00:00Z", "2026-12-26T06:26:04+15:00",
          "2026-12-26T06:26:04.1234567+01:00junk"}) {
        // Starting from values other than zero shows a failed parse that resets its output.
        DateTime d{123, 4};
        EXPECT_FALSE(TimeUtils::TryParse(bad, d)) << bad;
        EXPECT_EQ(d.ticks, 123) << "untouched on failure: " << bad;
        EXPECT_THROW(TimeUtils::FromSerializableString(bad), std::invalid_argument) << bad;
    }
}

TEST(TimeUtils, SameLocalDayComparesLocalDatesAndTreatsBadTextAsAnotherDay) {
    // This is 23:30 UTC on the 25th, so comparing UTC dates would turn the first two answers below
    // around.
    const DateTime now = DateTime::FromCivil(2026, 12, 26, 0, 30, 0, 60);
    EXPECT_TRUE(TimeUtils::IsSameLocalDay("2026-12-26T23:59:59.0000000+01:00", now));
    // 23:30 UTC on the 25th is the 26th here, but the saved text says the 25th in its own zone.
    EXPECT_FALSE(TimeUtils::IsSameLocalDay("2026-12-25T23:30:00.0000000+00:00", now));
    EXPECT_FALSE(TimeUtils::IsSameLocalDay("2026-12-27T00:00:00.0000000+01:00", now));
    EXPECT_FALSE(TimeUtils::IsSameLocalDay("", now));
    EXPECT_FALSE(TimeUtils::IsSameLocalDay("not a date", now));
}

TEST(TimeUtils, ClockText) {
    // Fractions are dropped and hours never roll into days: 90061 is 25 * 3600 + 61. The sign must
    // be tested before the fraction goes, or -0.5 would print as 00:00. Infinity is held at
    // 2147483647 seconds, the largest signed 32-bit value, which is 596523 hours, 14 minutes and 7
    // seconds.
    const struct {
        float sec;
        const char* text;
    } cases[] = {{0, "00:00"},
                 {59.9f, "00:59"},
                 {61, "01:01"},
                 {3599, "59:59"},
                 {3600, "01:00:00"},
                 {90061, "25:01:01"},
                 {360000, "100:00:00"},
                 {-1, ""},
                 {-0.5f, ""},
                 {std::numeric_limits<float>::quiet_NaN(), ""},
                 {std::numeric_limits<float>::infinity(), "596523:14:07"}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::FormatClockFromSeconds(c.sec), c.text) << c.sec;
}

}  // namespace
