#pragma once
// Label markup: splits text into runs of one style. Knows <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> ... </color> (nested), <alpha=#AA> (until </alpha> or the end), <s> ... </s>,
// <b> ... </b> and <noparse> ... </noparse> (everything inside is text). Anything else that looks
// like a tag, or a tag left open without '>', is text.
// Typing effects count positions in 16-bit units (UTF-16), as the game's texts are measured;
// the helpers below map them onto the UTF-8 bytes and keep inserted marks out of tags.
// Pure: no fonts, no SDL, so layout rules can be tested on their own.
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct RichTextStyle {
    bool hasColor = false;  // false: the label's own colour
    Color color;            // the tag's colour, its alpha included (#RRGGBBAA)
    float alpha = 1;        // from <alpha=#AA>; multiplies everything else
    bool bold = false;
    bool strike = false;
    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextSpan {
    std::string text;  // UTF-8, tags removed, '\n' kept
    RichTextStyle style;
    bool operator==(const RichTextSpan&) const = default;
};

class RichText {
public:
    // Adjacent text of equal style is one span; empty spans are never produced.
    static std::vector<RichTextSpan> Parse(std::string_view text);
    static void Parse(std::string_view text, std::vector<RichTextSpan>& out);  // out is replaced
    // The text as shown, tags removed.
    static std::string PlainText(std::string_view text);
    // Named colours of <color=name> (lower case; grey and gray both work).
    static bool TryNamedColor(std::string_view name, Color& out);

    // Text that shows exactly as given inside markup: every '<' is made literal, so a player's
    // "<b>x" stays "<b>x".
    static std::string Escape(std::string_view text);
    // The length of UTF-8 text in 16-bit units (characters beyond U+FFFF count two).
    static size_t Utf16Length(std::string_view text);
    // The byte offset of a 16-bit-unit position; one inside a character's pair moves past that
    // character; beyond the end gives the end. Malformed bytes count one unit each.
    static size_t Utf8Offset(std::string_view text, size_t utf16Index);
    // Where a mark may go at or after a byte offset: never inside a tag this parser knows (a
    // <noparse> region counts as one tag) nor inside a multi-byte character.
    static size_t MarkOffset(std::string_view text, size_t byteOffset);
};

}  // namespace engine::render
