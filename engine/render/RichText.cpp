#include "engine/render/RichText.h"

#include <array>
#include <cctype>

namespace engine::render {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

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
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Authors sometimes quote attribute values: <color="red">.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseHex(std::string_view v, Color& out) {
    if (v.size() != 7 && v.size() != 9) return false;
    char buffer[10] = {};
    v.copy(buffer, v.size());
    return Color::TryParseHex(buffer, out);
}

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
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (EqualsIgnoreCase(name, "/alpha")) {
            alpha = 1;
            return true;
        }
        return Count(name, "b", boldDepth) || Count(name, "s", strikeDepth);
    }

private:
    static bool Count(std::string_view name, std::string_view tag, int& depth) {
        if (EqualsIgnoreCase(name, tag)) {
            ++depth;
            return true;
        }
        if (name.size() == tag.size() + 1 && name.front() == '/' && EqualsIgnoreCase(name.substr(1), tag)) {
            if (depth > 0) --depth;
            return true;
        }
        return false;
    }

    std::vector<Color> colors;
    float alpha = 1;
    int boldDepth = 0;
    int strikeDepth = 0;
};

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
        const RichTextStyle before = state.Current();
        if (!state.Apply(text.substr(i + 1, close - i - 1))) {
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

}  // namespace engine::render
