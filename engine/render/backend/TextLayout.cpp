/*
 * Turns marked-up text into one finished pixel image. The text is parsed into styled spans, cut
 * into word, space and newline atoms, measured in each span's font and greedily broken into lines;
 * the lines then set the image's size and their pieces are blended into it. Spans are referred to
 * by index throughout, so the span list must stay alive and unchanged until the last piece is
 * drawn. Text without any width, or a missing base font, gives an empty image.
 */
#include "engine/render/backend/TextLayout.h"

#include "engine/render/RichText.h"
#include "engine/render/backend/FontSet.h"
#include "engine/render/backend/PixelTarget.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::render {

namespace {

// A view into one span's text. A word that changes style midway becomes several Word atoms in a
// row, which the line breaker keeps together as one group.
struct Atom {
    enum class Kind : uint8_t { Word, Space, Newline };
    Kind kind;
    int span;
    std::string_view text;
};

// One span's text on one line, owned because later atoms of the same span are appended to it. x
// counts from the line's left edge, before alignment.
struct Piece {
    int span;
    std::string text;
    int x;
    int width;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // trailing spaces left out, so alignment looks right
};

// Turns a character count into bytes so that a cut never lands inside a character: bytes of the
// form 10xxxxxx continue the one before. In "éa" (three bytes) one character gives 2 and two give
// 3; a count past the end gives the whole size.
size_t Utf8Bytes(std::string_view s, int chars) {
    size_t i = 0;
    for (; i < s.size() && chars > 0; --chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::vector<Atom> Tokenize(const std::vector<RichTextSpan>& spans) {
    std::vector<Atom> atoms;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string_view t = spans[s].text;
        for (size_t i = 0; i < t.size();) {
            const int span = static_cast<int>(s);
            if (t[i] == '\r') {
                // Dropped, so "\r\n" breaks a line once, just as "\n" does.
                ++i;
            } else if (t[i] == '\n') {
                atoms.push_back({Atom::Kind::Newline, span, t.substr(i, 1)});
                ++i;
            } else {
                const bool space = isSpace(t[i]);
                size_t j = i;
                while (j < t.size() && t[j] != '\n' && t[j] != '\r' && isSpace(t[j]) == space) ++j;
                atoms.push_back({space ? Atom::Kind::Space : Atom::Kind::Word, span, t.substr(i, j - i)});
                i = j;
            }
        }
    }
    return atoms;
}

class Measurer {
public:
    Measurer(FontSet& f, const std::vector<RichTextSpan>& s, const TextLayoutParams& p)
        : fonts(f), spans(s), params(p) {}

    TTF_Font* Font(int span) { return fonts.Get(spans[span].style.bold || params.bold, params.pixelSize); }

    int Width(int span, std::string_view text) {
        // SDL_ttf needs a terminated string, which a view into the middle of a span is not.
        scratch.assign(text);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(Font(span), scratch.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Bytes of the longest prefix that fits in `room` pixels.
    size_t Fit(int span, std::string_view text, int room) {
        if (room <= 0) return 0;
        scratch.assign(text);
        int extent = 0, count = 0;
        if (TTF_MeasureUTF8(Font(span), scratch.c_str(), room, &extent, &count) != 0) return 0;
        // SDL_ttf counts characters, while callers cut by bytes.
        return Utf8Bytes(text, count);
    }

private:
    FontSet& fonts;
    const std::vector<RichTextSpan>& spans;
    const TextLayoutParams& params;
    std::string scratch;
};

// Greedy word wrap; a word wider than the box is cut between characters.
class LineBreaker {
public:
    LineBreaker(Measurer& m, int wrap) : measure(m), wrapWidth(wrap) {}

    // Usable once per breaker, since the finished lines are moved out.
    std::vector<Line> Run(const std::vector<Atom>& atoms) {
        std::vector<int> widths(atoms.size(), 0);
        for (size_t i = 0; i < atoms.size(); ++i)
            if (atoms[i].kind != Atom::Kind::Newline) widths[i] = measure.Width(atoms[i].span, atoms[i].text);
        for (size_t i = 0; i < atoms.size();) {
            const Atom& a = atoms[i];
            // Spaces move x but not contentEnd, so they count towards a line's width only once a
            // word follows. Those right after a wrap are dropped; those opening the text or
            // following a '\n' stay as an indent.
            if (a.kind != Atom::Kind::Word) {
                if (a.kind == Atom::Kind::Newline) Break(false);
                else if (!(afterWrap && x == 0)) Add(a.span, a.text, widths[i]);
                ++i;
                continue;
            }
            size_t end = i;
            int groupWidth = 0;  // a word may change style midway ("he<b>llo</b>")
            while (end < atoms.size() && atoms[end].kind == Atom::Kind::Word) groupWidth += widths[end++];
            // In a box of 100 with x at 80, a group 30 wide would end at 110, so it starts a new
            // line. At x = 0 a break would only add an empty line.
            if (wrapWidth >= 0 && x + groupWidth > wrapWidth && x > 0) Break(true);
            for (size_t k = i; k < end; ++k) {
                // The test is on the whole group: two styled halves of 60 each fit a box of 100
                // alone, but together they are cut like one long word.
                if (wrapWidth >= 0 && groupWidth > wrapWidth) Split(atoms[k]);
                else Add(atoms[k].span, atoms[k].text, widths[k]);
                contentEnd = x;
            }
            i = end;
        }
        // Closes the last line. Even with no atoms this leaves one line, so the height worked out
        // in Render never counts back from zero.
        Break(false);
        return std::move(lines);
    }

private:
    void Add(int span, std::string_view text, int width) {
        // Text of the same span is joined so that it is later rendered as one string.
        if (!line.pieces.empty() && line.pieces.back().span == span) {
            line.pieces.back().text.append(text);
            line.pieces.back().width += width;
        } else {
            line.pieces.push_back({span, std::string(text), x, width});
        }
        x += width;
    }

    void Break(bool wrapped) {
        line.width = contentEnd;
        lines.push_back(std::move(line));
        line = {};
        x = contentEnd = 0;
        afterWrap = wrapped;
    }

    void Split(const Atom& a) {
        std::string_view rest = a.text;
        while (!rest.empty()) {
            // Only the room left on this line counts, as an earlier part of the same word may
            // already stand on it.
            size_t fit = measure.Fit(a.span, rest, wrapWidth - x);
            if (fit == 0) {
                // Not even one character fits behind what is here: retry on a fresh line, where x
                // is 0 and the branch below guarantees progress.
                if (x > 0) {
                    Break(true);
                    continue;
                }
                fit = Utf8Bytes(rest, 1);  // at least one character per line
            }
            const std::string_view part = rest.substr(0, fit);
            Add(a.span, part, measure.Width(a.span, part));
            contentEnd = x;
            rest.remove_prefix(fit);
            // No break after the last part, so whatever follows can continue on its line.
            if (!rest.empty()) Break(true);
        }
    }

    Measurer& measure;
    int wrapWidth;
    std::vector<Line> lines;
    Line line;
    int x = 0;
    // Where the last word on the line ends; x may be further on, past trailing spaces.
    int contentEnd = 0;
    bool afterWrap = false;
};

struct Paint {
    uint32_t rgb;
    uint32_t alpha;  // 0..255
};

// A colour tag brings its own alpha, multiplied by the style's: 0.5 and 0.5 give 0.25. Untagged
// text starts from 1, because the label's alpha is applied when the image is blended.
Paint PaintOf(const RichTextStyle& style, uint32_t labelRgb) {
    const float a = (style.hasColor ? style.color.a : 1.0f) * style.alpha;
    return {style.hasColor ? (pixel::Pack(style.color) & 0x00FFFFFFu) : labelRgb, pixel::ToByte(a)};
}

void BlendGlyphs(TextImage& image, TTF_Font* font, const std::string& text, int x0, int y0, Paint paint) {
    // Rendered in white, so the surface's alpha channel is the glyph coverage and the colour comes
    // from `paint` alone.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;  // nothing visible (spaces only) or a glyph problem: skip the piece
    SDL_Surface* surface = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = std::max(0, -y0); y < surface->h && y0 + y < image.height; ++y) {
        // Rows are stepped by pitch, as a surface may pad them beyond its width.
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        uint32_t* dst = image.pixels.data() + static_cast<size_t>(y0 + y) * image.width;
        for (int x = std::max(0, -x0); x < surface->w && x0 + x < image.width; ++x) {
            const uint32_t coverage = src[x] >> 24;
            // Coverage scales the paint's alpha: 128 under an alpha of 128 blends at about 64.
            if (coverage) dst[x0 + x] = pixel::BlendOver(dst[x0 + x], paint.rgb, pixel::Div255(coverage * paint.alpha));
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

// Clipped to the image on all sides, since a piece with trailing spaces can reach past the right
// edge.
void FillBand(TextImage& image, int x0, int y0, int w, int h, Paint paint) {
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y) {
        uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x)
            row[x] = pixel::BlendOver(row[x], paint.rgb, paint.alpha);
    }
}

// The share of the spare width put left of a line: with 40 pixels to spare, 0, 20 or 40.
float AlignFactor(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return 0.0f;
        case TextAlign::Right: return 1.0f;
        case TextAlign::Center: break;
    }
    return 0.5f;
}

}  // namespace

TextImage TextLayout::Render(FontSet& fonts, std::string_view text, const TextLayoutParams& params) {
    TTF_Font* base = fonts.Get(params.bold, params.pixelSize);
    if (!base) return {};
    const std::vector<RichTextSpan> spans = RichText::Parse(text);
    Measurer measure(fonts, spans, params);
    // The atoms live only until the end of this statement; the lines can outlast them because
    // pieces own their text.
    const std::vector<Line> lines = LineBreaker(measure, params.wrapWidth).Run(Tokenize(spans));

    // The regular metrics come from the label's base font, so bold spans do not change the line
    // spacing.
    const int ascent = TTF_FontAscent(base), lineHeight = TTF_FontHeight(base), skip = TTF_FontLineSkip(base);
    TextImage image;
    for (const Line& line : lines) image.width = std::max(image.width, line.width);
    // The last line takes its height rather than a full skip: three lines with skip 40 and height
    // 38 make 118.
    image.height = static_cast<int>(lines.size() - 1) * skip + lineHeight;
    if (image.Empty()) return {};
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);

    // At size 32 the strike is 2 thick (32 / 14 = 2.29) and starts 10 + 1 = 11 pixels above the
    // baseline. Small sizes keep at least one pixel.
    const int strikeHeight = std::max(1, static_cast<int>(std::lround(params.pixelSize / 14.0f)));
    const int strikeY = ascent - static_cast<int>(std::lround(params.pixelSize * 0.3f)) - strikeHeight / 2;
    const float factor = AlignFactor(params.align);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineX = static_cast<int>(std::lround(static_cast<float>(image.width - lines[i].width) * factor));
        const int lineY = static_cast<int>(i) * skip;
        for (const Piece& piece : lines[i].pieces) {
            const RichTextStyle& style = spans[piece.span].style;
            const Paint paint = PaintOf(style, params.rgb);
            if (paint.alpha == 0) continue;  // hidden text still takes its place
            BlendGlyphs(image, measure.Font(piece.span), piece.text, lineX + piece.x, lineY, paint);
            if (style.strike) FillBand(image, lineX + piece.x, lineY + strikeY, piece.width, strikeHeight, paint);
        }
    }
    return image;
}

}  // namespace engine::render
