/*
 * Checks how whole numbers are shortened to fit a label of limited length, with K, M and B for
 * thousands, millions and billions. Two tables share one case type: FormatNumber may round to the
 * nearest figure, while FormatAmount cuts digits so that it never shows more than there is. Both
 * are held to the same limit on length, first case by case and then over a sweep of numbers and
 * lengths. The remaining tests cover the refusal of lengths below 1 and the independence from the
 * global locale.
 */
#include "game/core/utilities/NumberUtils.h"

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>

using Tessarin::Corvantine::Core::Utilities::NumberUtils;

namespace {

// One row of a table: the number, the most characters allowed and the exact text expected.
struct FormatCase {
    int32_t number;
    int32_t maxLength;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.number << " in " << c.maxLength; }

class NumberUtilsFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberUtilsFormat, FitsTheLabel) {
    const auto& c = GetParam();
    const std::string text = NumberUtils::FormatNumber(c.number, c.maxLength);
    EXPECT_EQ(text, c.expected) << c.number << " in " << c.maxLength;
    // Holds the table itself to the limit as well: an expected text typed too long fails here even
    // if the formatter agrees with it.
    EXPECT_LE(text.size(), static_cast<size_t>(c.maxLength));
}

// The whole number with spaces is used when it fits: 1500 in 6 is "1 500". Otherwise a suffix and
// as many decimals as fit: 12345 is "12.3K" in 5 but "12K" in 4. Rounding may reach the next
// figure, so 1999 reads "2K" and 999500 in 5 "1000K"; in 4 that text has no room and 999999 reads
// "999K". The lowest int32 is written as a subtraction because 2147483648 is not an int literal.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberUtilsFormat,
    ::testing::Values(FormatCase{0, 4, "0"}, FormatCase{999, 4, "999"}, FormatCase{1000, 4, "1K"},
                      FormatCase{1234, 4, "1.2K"}, FormatCase{1999, 4, "2K"}, FormatCase{12345, 4, "12K"},
                      FormatCase{12345, 5, "12.3K"}, FormatCase{999999, 4, "999K"}, FormatCase{1234567, 5, "1.23M"},
                      FormatCase{2147483647, 6, "2.147B"}, FormatCase{1500, 6, "1 500"}, FormatCase{100, 2, "10"},
                      FormatCase{123456, 3, "123"}, FormatCase{5000, 1, "K"}, FormatCase{-123, 6, "- 123"},
                      FormatCase{-1234, 6, "-1 234"}, FormatCase{-1234, 4, "-123"},
                      // beyond the table
                      FormatCase{1234567, 9, "1 234 567"}, FormatCase{-2147483647 - 1, 14, "-2 147 483 648"},
                      FormatCase{999500, 5, "1000K"}, FormatCase{1250, 4, "1.2K"}, FormatCase{1000000, 4, "1M"},
                      FormatCase{99, 1, "9"}, FormatCase{1000, 2, "1K"}));

// An amount the player holds never reads as more than it is: 14 660 followers are not "15K"
// beside a goal of 15 000. Figures that fit whole read as FormatNumber's.
class NumberUtilsAmount : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberUtilsAmount, CutsInsteadOfRoundingUp) {
    const auto& c = GetParam();
    const std::string text = NumberUtils::FormatAmount(c.number, c.maxLength);
    EXPECT_EQ(text, c.expected) << c.number << " in " << c.maxLength;
    EXPECT_LE(text.size(), static_cast<size_t>(c.maxLength));
}

// The same inputs show the difference: 1999 is "1.9K" here and "2K" above, 999500 is "999K"
// instead of "1000K". A zero left after the cut is dropped, so 1049 reads "1K" and not "1.0K".
INSTANTIATE_TEST_SUITE_P(
    Table, NumberUtilsAmount,
    ::testing::Values(FormatCase{14660, 4, "14K"}, FormatCase{14660, 5, "14.6K"}, FormatCase{14999, 5, "14.9K"},
                      FormatCase{15000, 4, "15K"}, FormatCase{1999, 4, "1.9K"}, FormatCase{9999, 4, "9.9K"},
                      FormatCase{999500, 5, "999K"}, FormatCase{999999, 4, "999K"}, FormatCase{1000, 4, "1K"},
                      FormatCase{1200, 4, "1.2K"}, FormatCase{1049, 4, "1K"}, FormatCase{1234567, 5, "1.23M"},
                      FormatCase{1999999, 5, "1.99M"}, FormatCase{2147483647, 6, "2.147B"}, FormatCase{999, 4, "999"},
                      FormatCase{1500, 6, "1 500"}, FormatCase{123456, 3, "123"}, FormatCase{5000, 1, "K"},
                      FormatCase{-1234, 4, "-123"}, FormatCase{0, 4, "0"}));

TEST(NumberUtils, RejectsMaxLengthBelowOne) {
    EXPECT_THROW(NumberUtils::FormatNumber(5, 0), std::invalid_argument);
    EXPECT_THROW(NumberUtils::FormatAmount(5, 0), std::invalid_argument);
    // EXPECT_THROW looks only at the type, so the message is compared in a catch block; FAIL is
    // reached when nothing was thrown.
    try {
        NumberUtils::FormatNumber(5, -3);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "maxLength must be \u22651");
    }
}

TEST(NumberUtils, NeverLongerThanTheLabelForAnyLength) {
    // The values sit on both sides of the suffix steps and at both ends of int32. The lowest one
    // has no positive counterpart in 32 bits, so plain negation would overflow.
    for (int32_t n : {0, 7, -7, 999, 1000, 1049, 99999, 999999, 1000000, 123456789, 2147483647, -2147483647 - 1})
        for (int32_t len = 1; len <= 8; ++len)
            for (const std::string& text : {NumberUtils::FormatNumber(n, len), NumberUtils::FormatAmount(n, len)})
                EXPECT_LE(text.size(), static_cast<size_t>(len)) << n << " in " << len;
}

// A comma locale must not leak into the labels.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberUtils, DecimalPointDoesNotFollowTheLocale) {
    // The locale takes ownership of the facet and deletes it, so the bare new needs no matching
    // delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = NumberUtils::FormatNumber(1234, 4);
    const std::string big = NumberUtils::FormatNumber(1234567, 9);
    // Put back before the checks, so that neither a failure message nor a later test runs under
    // the comma locale.
    std::locale::global(previous);
    EXPECT_EQ(text, "1.2K");
    EXPECT_EQ(big, "1 234 567");
}

}  // namespace
