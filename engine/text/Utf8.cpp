/*
 * Converts between UTF-8 bytes and code points. ReadOne() checks and decodes a single sequence,
 * and the readers loop over it, differing in how they treat broken bytes: DecodeUtf8() and
 * DecodeUtf8At() give U+FFFD and step one byte, while DecodeUtf8Strict() and IsValidUtf8() give
 * up.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Reads the code point that starts at s[i]; its length in bytes, or 0 for a broken sequence.
std::size_t ReadOne(std::string_view s, std::size_t i, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three. C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    constexpr char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 would decode to 0, below 0x80), surrogates and values past
    // Unicode's end.
    if (cp < SHORTEST[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return length;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = ReadOne(utf8, i, cp);
        out.push_back(length == 0 ? REPLACEMENT : cp);
        // Stepping a single byte keeps what follows: E3 41 gives U+FFFD, then 'A'.
        i += length == 0 ? 1 : length;
    }
    return out;
}

// Needs at < utf8.size(). The result is at least 1, so a loop adding it moves on.
std::size_t DecodeUtf8At(std::string_view utf8, std::size_t at, char32_t& codePoint) {
    const std::size_t length = ReadOne(utf8, at, codePoint);
    if (length == 0) codePoint = REPLACEMENT;
    return length == 0 ? 1 : length;
}

std::optional<std::vector<char32_t>> DecodeUtf8Strict(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = ReadOne(utf8, i, cp);
        if (length == 0) return std::nullopt;
        out.push_back(cp);
        i += length;
    }
    return out;
}

bool IsValidUtf8(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = ReadOne(utf8, i, cp);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Expects a valid code point and does not check it. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace engine
