#include "engine/text/TextLayout.h"

#include "engine/text/Utf8.h"

#include <string_view>

namespace engine {

namespace {

// Characters after which a line may break (Chinese and Japanese script). Hangul is not among
// them: Korean breaks at its spaces.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Never at the start of a line: closing brackets and punctuation, small kana, marks of
// repetition and prolongation.
bool MayNotStartLine(char32_t c) {
    static constexpr std::u32string_view chars =
        U"、。，．・：；？！ー）」』】〕〉》〟〙〗｝］｠’”ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻ゝゞヽヾ〜…‥‐゠–"
        U"!),.:;?]}%";
    return chars.find(c) != std::u32string_view::npos;
}

// Never at the end of a line: opening brackets.
bool MayNotEndLine(char32_t c) {
    static constexpr std::u32string_view chars = U"（「『【〔〈《〝〘〖｛［｟‘“([{";
    return chars.find(c) != std::u32string_view::npos;
}

std::string TrimSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && s[start] == ' ') ++start;
    return s.substr(start);
}

// Units that never break inside: a word with its trailing spaces, or a single CJK character.
std::vector<std::string> BreakUnits(std::string_view paragraph) {
    std::vector<std::string> units;
    std::string current;
    bool afterSpace = false;
    for (char32_t c : DecodeUtf8(paragraph)) {
        if (IsCjk(c)) {
            if (!current.empty()) units.push_back(std::move(current));
            current.clear();
            AppendUtf8(current, c);
            units.push_back(std::move(current));
            current.clear();
            afterSpace = false;
            continue;
        }
        if (c != ' ' && afterSpace) {
            units.push_back(std::move(current));
            current.clear();
            afterSpace = false;
        }
        AppendUtf8(current, c);
        afterSpace = c == ' ';
    }
    if (!current.empty()) units.push_back(std::move(current));
    // Keep the line-breaking rules: a unit that may not start a line joins the one before,
    // a unit that may not end a line joins the one after.
    std::vector<std::string> kept;
    for (std::string& unit : units) {
        const auto chars = DecodeUtf8(unit);
        if (!kept.empty() && !chars.empty() && MayNotStartLine(chars.front())) {
            kept.back() += unit;
            continue;
        }
        if (!kept.empty()) {
            const auto before = DecodeUtf8(kept.back());
            if (!before.empty() && MayNotEndLine(before.back())) {
                kept.back() += unit;
                continue;
            }
        }
        kept.push_back(std::move(unit));
    }
    return kept;
}

}  // namespace

std::vector<TextLine> LayoutText(const FontLibrary& fonts, std::string_view utf8, int pixelSize, FontFace face,
                                 bool bold, float maxWidth) {
    std::vector<TextLine> lines;
    auto width = [&](const std::string& s) { return fonts.MeasureWidth(s, pixelSize, face, bold); };
    auto push = [&](std::string s, bool splitInsideWord = false) {
        s = TrimSpaces(std::move(s));
        const int w = width(s);
        lines.push_back({std::move(s), w, splitInsideWord});
    };

    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view paragraph = utf8.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);

        if (maxWidth <= 0.0f || width(std::string(paragraph)) <= maxWidth) {
            lines.push_back({std::string(paragraph), width(std::string(paragraph))});
        } else {
            std::string line;
            for (std::string& unit : BreakUnits(paragraph)) {
                std::string candidate = line + unit;
                if (width(TrimSpaces(candidate)) <= maxWidth || TrimSpaces(line).empty()) {
                    line = std::move(candidate);
                } else {
                    push(std::move(line));
                    line = std::move(unit);
                }
                // A single unit wider than the line: split it between characters.
                while (width(TrimSpaces(line)) > maxWidth && DecodeUtf8(line).size() > 1) {
                    std::string head;
                    std::string rest;
                    bool full = false;
                    for (char32_t c : DecodeUtf8(line)) {
                        std::string next = head;
                        AppendUtf8(next, c);
                        if (!full && (head.empty() || width(next) <= maxWidth)) {
                            head = std::move(next);
                        } else {
                            full = true;
                            AppendUtf8(rest, c);
                        }
                    }
                    if (rest.empty()) break;
                    // Splitting Chinese or Japanese between two characters is ordinary
                    // wrapping (a unit held together by the rules above); splitting a word is not.
                    const auto headChars = DecodeUtf8(head), restChars = DecodeUtf8(rest);
                    const bool betweenCjk = IsCjk(headChars.back()) || IsCjk(restChars.front());
                    push(std::move(head), !betweenCjk);
                    line = std::move(rest);
                }
            }
            push(std::move(line));
        }
        if (end == utf8.size()) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
