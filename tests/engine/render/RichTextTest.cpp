/*
 * Checks the markup parser by turning its spans into short strings, so that each parse case is one
 * line of input and expected text. Describe writes only what differs from plain style, and the
 * parameterized test compares its result for the whole table. The remaining tests cover what a
 * string comparison of spans cannot show: reuse of the output vector, escaping, and the mapping of
 * positions onto bytes.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine::render {
namespace {

// One span written compactly: text, then the style that differs from plain.
std::string Describe(const RichTextSpan& s) {
    std::ostringstream out;
    out << '[' << s.text;
    if (s.style.hasColor) {
        // Adding a half rounds to the nearest byte, as the cast alone cuts off: #80 is stored as
        // 128/255 and must come back as 128, not 127.
        const auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(s.style.color.r), byte(s.style.color.g),
                      byte(s.style.color.b), byte(s.style.color.a));
        out << ' ' << hex;
    }
    // This is the alpha tag's value, kept apart from the alpha inside the colour, so a span can
    // show both, as in `[x #FF0000FF alpha=0]`.
    if (s.style.alpha != 1) out << " alpha=" << static_cast<int>(s.style.alpha * 255 + 0.5f);
    if (s.style.bold) out << " b";
    if (s.style.strike) out << " s";
    out << ']';
    return out.str();
}

// Spans are joined with nothing between them, so the brackets show where one ends, and an empty
// list gives an empty string.
std::string Describe(const std::vector<RichTextSpan>& spans) {
    std::string all;
    for (const auto& s : spans) all += Describe(s);
    return all;
}

struct ParseCase {
    const char* name;
    const char* input;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Failures then print the markup instead of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.input; }

class RichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, SplitsIntoStyledSpans) {
    EXPECT_EQ(Describe(RichText::Parse(GetParam().input)), GetParam().expected) << GetParam().input;
}

// Colours nest, so closing blue inside green brings green back, while each other closer ends its
// own style whatever was opened last: in `<b>a<s>b</b>c</s>` the `c` is struck but no longer bold.
// Neighbours of equal style become one span, which is why grey and gray give a single `[ab]`. A
// tag that is unknown or has a bad value stays as text, but a known closer with nothing to close
// disappears. The last argument names each test after its case, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParseTest,
    ::testing::Values(ParseCase{"Plain", "just text", "[just text]"}, ParseCase{"Empty", "", ""},
                      ParseCase{"NamedColor", "<color=red>R</color>N", "[R #FF0000FF][N]"},
                      ParseCase{"HexColor", "<color=#00FF80>x</color>", "[x #00FF80FF]"},
                      ParseCase{"HexColorWithAlpha", "<color=#FF000080>x", "[x #FF000080]"},
                      ParseCase{"NamesIgnoreCase", "<COLOR=Yellow>w", "[w #FFFF00FF]"},
                      ParseCase{"QuotedValue", "<color=\"blue\">q", "[q #0000FFFF]"},
                      ParseCase{"GreyAndGray", "<color=grey>a</color><color=gray>b", "[ab #808080FF]"},
                      ParseCase{"Nested", "<color=green>a<color=blue>b</color>c</color>d",
                                "[a #00FF00FF][b #0000FFFF][c #00FF00FF][d]"},
                      ParseCase{"WarningPrefix", "<color=yellow>WARN:</color> disk", "[WARN: #FFFF00FF][ disk]"},
                      ParseCase{"AlphaToEnd", "ab<alpha=#00>cd", "[ab][cd alpha=0]"},
                      ParseCase{"AlphaClosed", "<alpha=#80>a</alpha>b", "[a alpha=128][b]"},
                      ParseCase{"AlphaOutlivesColor", "<alpha=#00><color=red>x</color>y",
                                "[x #FF0000FF alpha=0][y alpha=0]"},
                      ParseCase{"Strike", "<s>gone</s> kept", "[gone s][ kept]"},
                      ParseCase{"Bold", "<b>big</b>small", "[big b][small]"},
                      ParseCase{"BoldStrikeOverlap", "<b>a<s>b</b>c</s>", "[a b][b b s][c s]"},
                      ParseCase{"UnknownTagsStay", "<i>x</i> <size=3>", "[<i>x</i> <size=3>]"},
                      ParseCase{"BadColorStays", "<color=nope>x<color=#12>y", "[<color=nope>x<color=#12>y]"},
                      ParseCase{"BadAlphaStays", "<alpha=#GG>x<alpha=00>", "[<alpha=#GG>x<alpha=00>]"},
                      ParseCase{"UnterminatedTagStays", "a <b", "[a <b]"},
                      ParseCase{"UnclosedTagRunsToEnd", "<b>bold <color=red>red", "[bold  b][red #FF0000FF b]"},
                      ParseCase{"StrayClosersVanish", "</b></color></s>x", "[x]"},
                      ParseCase{"LessThanInText", "1 < 2 > 0", "[1 < 2 > 0]"},
                      ParseCase{"TagBrokenByTypewriter", "<col<alpha=#00>or=red>x", "[<col][or=red>x alpha=0]"},
                      ParseCase{"EmptySpansMerge", "<b></b>a<s></s>b", "[ab]"},
                      ParseCase{"NewlinesKept", "a\n<b>b</b>", "[a\n][b b]"},
                      ParseCase{"Utf8Kept", "caf\xC3\xA9 <b>\xE2\x82\xAC</b>", "[caf\xC3\xA9 ][\xE2\x82\xAC b]"},
                      ParseCase{"NoParseIsText", "<b>a<noparse><s>x</s></noparse></b>", "[a<s>x</s> b]"},
                      ParseCase{"NoParseUnclosedRunsToEnd", "<noparse><b>", "[<b>]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The `<i>` pair survives because the parser does not know it; dropping everything in angle
// brackets would fail here.
TEST(RichTextTest, PlainTextDropsOnlyKnownTags) {
    EXPECT_EQ(RichText::PlainText("<color=red>ERROR:</color> <i>disk</i> <s>full</s>"), "ERROR: <i>disk</i> full");
}

TEST(RichTextTest, ParseIntoReusesTheOutput) {
    // This leaves two spans, the first of them bold, so both a list that was appended to and a
    // style carried over would be noticed below.
    std::vector<RichTextSpan> out = RichText::Parse("<b>old</b> stuff");
    RichText::Parse("new", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "new");
    EXPECT_FALSE(out[0].style.bold);
}

// The second sample holds the very closer that ends a noparse region, so wrapping the raw text in
// one pair of noparse tags would not be enough.
TEST(RichTextTest, EscapedTextShowsExactlyAsGivenInsideMarkup) {
    for (const std::string raw : {"<b>x", "</noparse><s>y", "a < b > c", "<noparse>", "<<>>"}) {
        const std::string marked = "<color=red>" + RichText::Escape(raw) + "</color>";
        EXPECT_EQ(RichText::PlainText(marked), raw) << raw;
    }
}

TEST(RichTextTest, SixteenBitPositionsMapOntoUtf8Bytes) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x9F!";  // a, e-acute, euro, a star beyond U+FFFF, !
    // The star lies beyond U+FFFF and takes two units, the others one each: 1 + 1 + 1 + 2 + 1 = 6
    // units for 11 bytes. An index past the end, such as 9 in the table, gives the text's length.
    EXPECT_EQ(RichText::Utf16Length(text), 6u);
    // Unit index -> byte offset; the index inside the star's pair moves past the whole star.
    const std::vector<std::pair<size_t, size_t>> cases{{0, 0},  {1, 1},  {2, 3},  {3, 6},
                                                       {4, 10}, {5, 10}, {6, 11}, {9, 11}};
    for (const auto& [unit, byte] : cases) EXPECT_EQ(RichText::Utf8Offset(text, unit), byte) << unit;
    EXPECT_EQ(RichText::Utf16Length("\xFF\xC3"), 2u);  // malformed bytes count one each
}

TEST(RichTextTest, MarksGoOutsideTagsAndCharacters) {
    // Byte positions: `a` is 0, the colour tag 1 to 11, the accented letter 12 and 13, its closer
    // 14 to 21, `<i>` 22 to 24, `b` 25, and the noparse region 26 to 47. Position 30 is within the
    // opening noparse tag, and the mark passes the whole region to 48, since a mark placed inside
    // would be shown as text.
    const std::string text = "a<color=red>\xC3\xA9</color><i>b<noparse><x></noparse>";
    EXPECT_EQ(RichText::MarkOffset(text, 0), 0u);
    EXPECT_EQ(RichText::MarkOffset(text, 1), 1u);            // before the tag is fine
    EXPECT_EQ(RichText::MarkOffset(text, 5), 12u);           // inside <color=red>: after it
    EXPECT_EQ(RichText::MarkOffset(text, 13), 14u);          // inside the e-acute: after it
    EXPECT_EQ(RichText::MarkOffset(text, 24), 24u);          // <i> is no tag of ours: plain text
    EXPECT_EQ(RichText::MarkOffset(text, 30), text.size());  // inside the noparse region
}

}  // namespace
}  // namespace engine::render
