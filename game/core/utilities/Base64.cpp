/*
 * Converts between bytes and Base64 text, three bytes to four symbols, through a 24-bit word. Both
 * directions size the output first and write by position. Decode takes all groups but the last in
 * a quick loop, leaves the last to a slower one that understands padding, then trims the output to
 * what was written.
 */
#include "game/core/utilities/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Tessarin::Corvantine::Core::Utilities {

namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> r{};
    // Zero is the value of 'A', so unknown characters need a mark of their own; -1 also lets a
    // sign test find them.
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    return r;
}
constexpr auto Reverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

// The length rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
std::string Base64::Encode(std::string_view bytes) {
    // Written in place: appending a character at a time cost more than the cipher itself.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" packs to 0x4D616E, which splits into 19, 22, 5 and 46 and so becomes "TWFu".
        const uint32_t v = static_cast<uint32_t>(in[i]) << 16 | static_cast<uint32_t>(in[i + 1]) << 8 | in[i + 2];
        o[0] = Alphabet[v >> 18 & 63];
        o[1] = Alphabet[v >> 12 & 63];
        o[2] = Alphabet[v >> 6 & 63];
        o[3] = Alphabet[v & 63];
        o += 4;
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" alone gives 0x4D0000, symbols 19 and 16, written
        // "TQ==".
        uint32_t v = static_cast<uint32_t>(in[i]) << 16;
        if (rest == 2) v |= static_cast<uint32_t>(in[i + 1]) << 8;
        o[0] = Alphabet[v >> 18 & 63];
        o[1] = Alphabet[v >> 12 & 63];
        o[2] = rest == 2 ? Alphabet[v >> 6 & 63] : '=';
        o[3] = '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // Blanks (line breaks of a hand-edited file) are dropped; only then is a copy made.
    std::string stripped;
    if (std::any_of(text.begin(), text.end(), IsSpace)) {
        stripped.reserve(text.size());
        for (const char c : text)
            if (!IsSpace(c)) stripped.push_back(c);
        // text now views stripped, which is why that string is declared outside this block.
        text = stripped;
    }
    // Empty or all-blank text passes this test and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;

    std::string out(text.size() / 4 * 3, '\0');
    size_t written = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    // Every group but the last holds no padding ('=' reads as no symbol here, so it fails).
    for (; i + 4 < text.size(); i += 4) {
        const int d0 = Reverse[in[i]], d1 = Reverse[in[i + 1]], d2 = Reverse[in[i + 2]], d3 = Reverse[in[i + 3]];
        // A -1 has its sign bit set and OR keeps it, so one comparison checks all four symbols.
        if ((d0 | d1 | d2 | d3) < 0) return std::nullopt;
        const uint32_t v = static_cast<uint32_t>(d0) << 18 | static_cast<uint32_t>(d1) << 12 |
                           static_cast<uint32_t>(d2) << 6 | static_cast<uint32_t>(d3);
        out[written] = static_cast<char>(v >> 16 & 0xFF);
        out[written + 1] = static_cast<char>(v >> 8 & 0xFF);
        out[written + 2] = static_cast<char>(v & 0xFF);
        written += 3;
    }
    for (; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding only at the end of the last group, and at most two of it.
                if (!last || k < 2) return std::nullopt;
                ++pad;
                // Padding still shifts, so the real bits end up in the same places as in a full
                // group.
                v <<= 6;
                continue;
            }
            // A symbol after padding, as in "TQ=a", is refused.
            if (pad > 0) return std::nullopt;
            const int8_t d = Reverse[static_cast<unsigned char>(c)];
            if (d < 0) return std::nullopt;
            v = v << 6 | static_cast<uint32_t>(d);
        }
        out[written++] = static_cast<char>(v >> 16 & 0xFF);
        // "TWE=" has one pad and yields two bytes; "TQ==" has two and yields one.
        if (pad < 2) out[written++] = static_cast<char>(v >> 8 & 0xFF);
        if (pad < 1) out[written++] = static_cast<char>(v & 0xFF);
    }
    out.resize(written);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Utilities
