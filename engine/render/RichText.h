#pragma once
// Label markup: splits text into runs of one style. Knows <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> ... </color> (nested), <alpha=#AA> (until </alpha> or the end), <s> ... </s> and
// <b> ... </b>. Anything else that looks like a tag, or a tag left open without '>', is text.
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
};

}  // namespace engine::render
