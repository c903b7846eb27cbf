#pragma once
// UTF-8, the encoding of every text the game holds (language files, catalogues, input).
// One decoder serves two needs: drawing and editing go on past a broken sequence (it reads
// as U+FFFD), while content checks want to know that a text is valid at all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of the text; a broken sequence becomes U+FFFD and reading goes on.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);
// The code point that starts at byte `at` (U+FFFD for a broken sequence, as DecodeUtf8 reads
// it) and the number of bytes it takes (1 for a broken sequence); `at` < utf8.size().
std::size_t DecodeUtf8At(std::string_view utf8, std::size_t at, char32_t& codePoint);
// Code points of the text, or nothing when it is not valid UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<std::vector<char32_t>> DecodeUtf8Strict(std::string_view utf8);
bool IsValidUtf8(std::string_view utf8);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
