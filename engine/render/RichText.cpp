/*
 * Walks marked-up label text once, from left to right, and turns it into runs of equal style.
 * Parse looks for '<', lets StyleState decide whether the tag body is known, and appends the
 * pending plain text with the style that held before the tag. MarkOffset follows the same tag
 * rules through ElementEnd, so a change to what counts as a tag must reach both paths. The
 * 16-bit-unit helpers share CharShape, which decides how many bytes and units a character takes.
 */
#include "engine/render/RichText.h"

#include <array>
#include <cctype>

namespace engine::render {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Channels run from 0 to 1, so byte values are divided by 255.0f; the float divisor matters, since
// 128 / 255 in integers would give 0.
constexpr std::array kNamedColors{
    NamedColor{"white", {1, 1, 1, 1}},
    NamedColor{"black", {0, 0, 0, 1}},
    NamedColor{"red", {1, 0, 0, 1}},
    NamedColor{"green", {0, 1, 0, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},
    NamedColor{"yellow", {1, 1, 0, 1}},
    NamedColor{"orange", {1, 128 / 255.0f, 0, 1}},
    NamedColor{"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
    NamedColor{"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    NamedColor{"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char are required: std::tolower is undefined for negative values other
    // than EOF, which UTF-8 bytes become where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Authors sometimes quote attribute values: <color="red">.
std::string_view Unquote(std::string_view v) {
    // The size test keeps a lone quote from being taken as both its own opening and closing mark,
    // which would make size() - 2 wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseHex(std::string_view v, Color& out) {
    if (v.size() != 7 && v.size() != 9) return false;
    // Nine characters at most plus the zero terminator, which string_view::copy doesn't write; the
    // zeroed buffer supplies it.
    char buffer[10] = {};
    v.copy(buffer, v.size());
    return Color::TryParseHex(buffer, out);
}

// A leading '#' commits the value to hex, so a malformed hex value is never looked up as a name.
bool ParseColorValue(std::string_view v, Color& out) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') return ParseHex(v, out);
    return RichText::TryNamedColor(v, out);
}

bool ParseAlphaValue(std::string_view v, float& out) {
    v = Unquote(v);
    if (v.size() != 3 || v.front() != '#') return false;
    // Reuse the colour parser for the two digits: "#AA" reads as "#AAAAAA".
    const std::string digits{v.substr(1)};
    Color c;
    // "#80" becomes "#808080" and the red channel is taken as the alpha. The result goes through a
    // local colour, so a failed parse leaves `out` as it was.
    if (!ParseHex("#" + digits + digits + digits, c)) return false;
    out = c.r;
    return true;
}

// The markup state while walking the text; the colour tags nest, the others count.
class StyleState {
public:
    RichTextStyle Current() const {
        RichTextStyle s;
        if (!colors.empty()) {
            s.hasColor = true;
            s.color = colors.back();
        }
        s.alpha = alpha;
        s.bold = boldDepth > 0;
        s.strike = strikeDepth > 0;
        return s;
    }

    // Applies a tag body (between '<' and '>'); false when it is no tag we know.
    bool Apply(std::string_view body) {
        const size_t eq = body.find('=');
        // Without '=', eq is npos and substr yields the whole body, so a bare "color" falls
        // through to the end and is refused.
        const std::string_view name = body.substr(0, eq);
        if (eq != std::string_view::npos) {
            const std::string_view value = body.substr(eq + 1);
            if (EqualsIgnoreCase(name, "color")) {
                Color c;
                if (!ParseColorValue(value, c)) return false;
                colors.push_back(c);
                return true;
            }
            if (EqualsIgnoreCase(name, "alpha")) return ParseAlphaValue(value, alpha);
            return false;
        }
        if (EqualsIgnoreCase(name, "/color")) {
            // A close with no open colour changes nothing but is still a tag, so it disappears
            // from the shown text.
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (EqualsIgnoreCase(name, "/alpha")) {
            // Alpha has no stack: after <alpha=#80><alpha=#40>, a single </alpha> returns to 1,
            // not to the earlier value.
            alpha = 1;
            return true;
        }
        if (EqualsIgnoreCase(name, "/noparse")) return true;  // a stray close hides, as a tag
        return Count(name, "b", boldDepth) || Count(name, "s", strikeDepth);
    }

private:
    static bool Count(std::string_view name, std::string_view tag, int& depth) {
        if (EqualsIgnoreCase(name, tag)) {
            ++depth;
            return true;
        }
        // The length test comes first so that front() is never called on an empty name, as the
        // body of "<>" would give.
        if (name.size() == tag.size() + 1 && name.front() == '/' && EqualsIgnoreCase(name.substr(1), tag)) {
            // Stops at zero, so a stray </b> can't cancel a <b> that follows it.
            if (depth > 0) --depth;
            return true;
        }
        return false;
    }

    // Innermost open colour last; Current reads the back, and each close uncovers the one around
    // it.
    std::vector<Color> colors;
    float alpha = 1;
    int boldDepth = 0;
    int strikeDepth = 0;
};

constexpr std::string_view NoParseOpen = "noparse";
constexpr std::string_view NoParseClose = "</noparse>";

size_t FindIgnoreCase(std::string_view text, std::string_view needle, size_t from) {
    // The sum is compared instead of subtracting sizes, since text.size() - needle.size() would
    // wrap when the text is shorter than the needle.
    for (size_t i = from; i + needle.size() <= text.size(); ++i)
        if (EqualsIgnoreCase(text.substr(i, needle.size()), needle)) return i;
    return std::string_view::npos;
}

// The '>' that closes a tag opened at i, or npos when a '<' comes first or nothing closes it.
size_t TagClose(std::string_view text, size_t i) {
    const size_t close = text.find_first_of("<>", i + 1);
    return (close == std::string_view::npos || text[close] != '>') ? std::string_view::npos : close;
}

// Where the markup element starting at i (a '<') ends, or npos when it is plain text. A
// <noparse> region, its literal text included, is one element.
size_t ElementEnd(std::string_view text, size_t i) {
    const size_t close = TagClose(text, i);
    if (close == std::string_view::npos) return close;
    const std::string_view body = text.substr(i + 1, close - i - 1);
    if (EqualsIgnoreCase(body, NoParseOpen)) {
        const size_t end = FindIgnoreCase(text, NoParseClose, close + 1);
        // An unclosed region reaches the end of the text, as it does in Parse.
        return end == std::string_view::npos ? text.size() : end + NoParseClose.size();
    }
    StyleState probe;  // whether a tag is known never depends on the tags before it
    return probe.Apply(body) ? close + 1 : std::string_view::npos;
}

// Bytes of the UTF-8 character led by `lead`, and its 16-bit units; malformed bytes are one each.
void CharShape(std::string_view text, size_t at, size_t& bytes, size_t& units) {
    const auto lead = static_cast<unsigned char>(text[at]);
    bytes = lead < 0x80 ? 1 : (lead >= 0xF0 && lead < 0xF8) ? 4 : (lead >= 0xE0) ? 3 : (lead >= 0xC0) ? 2 : 1;
    // The chain above gives 3 to leads of 0xF8 and up, which start no UTF-8 character, so they are
    // set back to one byte here.
    if (lead >= 0xF8) bytes = 1;
    if (at + bytes > text.size()) bytes = 1;
    // A missing continuation byte sets bytes to 1, which also ends the loop. F0 9F 98 80 passes as
    // 4 bytes and 2 units, while C3 41 counts C3 alone.
    for (size_t k = 1; k < bytes; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) bytes = 1;
    units = bytes == 4 ? 2 : 1;
}

// Skipping empty text and joining equal styles keeps "a<b></b>c" as the single span "ac".
void Append(std::vector<RichTextSpan>& out, const RichTextStyle& style, std::string_view text) {
    if (text.empty()) return;
    if (!out.empty() && out.back().style == style) {
        out.back().text.append(text);
        return;
    }
    out.push_back({std::string(text), style});
}

}  // namespace

bool RichText::TryNamedColor(std::string_view name, Color& out) {
    for (const auto& named : kNamedColors) {
        if (EqualsIgnoreCase(named.name, name)) {
            out = named.color;
            return true;
        }
    }
    return false;
}

// `text` must not view a string held in `out`, because the spans are cleared before reading
// starts.
void RichText::Parse(std::string_view text, std::vector<RichTextSpan>& out) {
    out.clear();
    StyleState state;
    size_t plainStart = 0;  // start of the text not yet appended
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // The tag ends at the first '>'; a '<' before it means this one was plain text.
        const size_t close = text.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || text[close] != '>') {
            ++i;
            continue;
        }
        // Taken before Apply changes the state, because the pending text belongs to the style in
        // force up to this tag.
        const RichTextStyle before = state.Current();
        if (EqualsIgnoreCase(text.substr(i + 1, close - i - 1), NoParseOpen)) {
            Append(out, before, text.substr(plainStart, i - plainStart));
            const size_t end = FindIgnoreCase(text, NoParseClose, close + 1);
            const size_t literalEnd = end == std::string_view::npos ? text.size() : end;
            // The region keeps the surrounding style, so its text joins the span before it when
            // there is one of that style.
            Append(out, before, text.substr(close + 1, literalEnd - close - 1));
            i = end == std::string_view::npos ? text.size() : end + NoParseClose.size();
            plainStart = i;
            continue;
        }
        if (!state.Apply(text.substr(i + 1, close - i - 1))) {
            // Only the '<' is stepped over and plainStart stays put, so the unknown tag comes out
            // later as part of the plain text.
            ++i;
            continue;
        }
        Append(out, before, text.substr(plainStart, i - plainStart));
        i = close + 1;
        plainStart = i;
    }
    Append(out, state.Current(), text.substr(plainStart));
}

std::vector<RichTextSpan> RichText::Parse(std::string_view text) {
    std::vector<RichTextSpan> out;
    Parse(text, out);
    return out;
}

std::string RichText::PlainText(std::string_view text) {
    std::string plain;
    for (const auto& span : Parse(text)) plain += span.text;
    return plain;
}

std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // "<b>" becomes "<noparse><</noparse>b>". With each '<' wrapped, a "</noparse>" in the
        // input can't close a region either.
        if (c == '<') out.append("<noparse><").append(NoParseClose);
        else out.push_back(c);
    }
    return out;
}

// Tags are counted like other characters, so the shown length of markup needs PlainText first.
size_t RichText::Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        size_t bytes = 1, u = 1;
        CharShape(text, at, bytes, u);
        units += u;
        at += bytes;
    }
    return units;
}

size_t RichText::Utf8Offset(std::string_view text, size_t utf16Index) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        if (units >= utf16Index) return at;
        size_t bytes = 1, u = 1;
        CharShape(text, at, bytes, u);
        // For a 4-byte character after "a", index 1 gives byte 1, while index 2 falls inside the
        // pair and gives byte 5.
        if (units + u > utf16Index) return at + bytes;  // inside a pair: past the character
        units += u;
        at += bytes;
    }
    return text.size();
}

size_t RichText::MarkOffset(std::string_view text, size_t byteOffset) {
    if (byteOffset >= text.size()) return text.size();
    size_t at = byteOffset;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    // The scan starts at the beginning because only the elements before a '<' tell whether it lies
    // in a noparse region. In "a<b>c", offset 2 moves to 4, while offset 1, just before the tag,
    // stays.
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const size_t end = ElementEnd(text, i);
        if (end == std::string_view::npos) continue;
        if (at < end) return end;  // inside this element: after it
        // The loop's ++i then lands on the first byte after the element.
        i = end - 1;
    }
    return at;
}

}  // namespace engine::render
