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

std::string_view TrimSpaces(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

char32_t CodePointAt(std::string_view s, std::size_t at) {
    char32_t c = 0;
    DecodeUtf8At(s, at, c);
    return c;
}

// Where the paragraph's units begin (byte offsets, the first 0, the paragraph's size last).
// A unit never breaks inside: a word with its trailing spaces, or a single CJK character; a
// unit that may not start a line joins the one before, and so does one that follows a
// character that may not end a line.
std::vector<std::size_t> UnitStarts(std::string_view paragraph) {
    std::vector<std::size_t> starts;
    bool afterSpace = false, afterCjk = false;
    char32_t before = 0;
    for (std::size_t at = 0; at < paragraph.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8At(paragraph, at, c);
        const bool cjk = IsCjk(c);
        const bool startsUnit = cjk || afterCjk || (c != ' ' && afterSpace);
        if (at == 0 || (startsUnit && !MayNotStartLine(c) && !MayNotEndLine(before))) starts.push_back(at);
        afterSpace = c == ' ';
        afterCjk = cjk;
        before = c;
        at += length;
    }
    starts.push_back(paragraph.size());
    return starts;
}

// The largest count in [1, limit] for which fits(count) holds, taking 1 as fitting: doubles
// the count while it fits, then halves the gap. Each probe costs about its count, so the
// search costs about the count it finds, however much text lies beyond.
template <typename Fits>
std::size_t LongestFitting(std::size_t limit, Fits&& fits) {
    std::size_t good = 1, bad = limit + 1;
    for (std::size_t probe = 2; probe <= limit; probe *= 2) {
        if (!fits(probe)) {
            bad = probe;
            break;
        }
        good = probe;
    }
    if (bad == limit + 1 && good < limit) {
        if (fits(limit)) return limit;  // at most twice what already fitted
        bad = limit;
    }
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

}  // namespace

std::vector<TextLine> LayoutText(const FontLibrary& fonts, std::string_view utf8, int pixelSize, FontFace face,
                                 bool bold, float maxWidth) {
    std::vector<TextLine> lines;
    auto width = [&](std::string_view s) { return fonts.MeasureWidth(s, pixelSize, face, bold); };
    auto push = [&](std::string_view s, bool splitInsideWord = false) {
        s = TrimSpaces(s);
        lines.push_back({std::string(s), width(s), splitInsideWord});
    };

    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view paragraph = utf8.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);

        const int whole = width(paragraph);
        if (maxWidth <= 0.0f || whole <= maxWidth) {
            lines.push_back({std::string(paragraph), whole});
        } else {
            // Lines are ranges of the paragraph; the line being filled runs from lineStart to
            // the start of unit `next`. Every search below measures about one line's text.
            const std::vector<std::size_t> units = UnitStarts(paragraph);
            const std::size_t unitCount = units.size() - 1;
            std::size_t lineStart = 0, next = 0;
            auto line = [&](std::size_t unitsMore) {
                return TrimSpaces(paragraph.substr(lineStart, units[next + unitsMore] - lineStart));
            };
            while (next < unitCount) {
                if (line(0).empty()) {
                    // An empty line takes its first unit whatever its width. A unit wider than
                    // the line is split between characters; its last piece stays on the line.
                    const std::string_view unit = paragraph.substr(lineStart, units[next + 1] - lineStart);
                    std::vector<std::size_t> chars;  // where each character of the unit begins, and its end
                    char32_t ignored = 0;
                    for (std::size_t at = 0; at < unit.size(); at += DecodeUtf8At(unit, at, ignored)) chars.push_back(at);
                    chars.push_back(unit.size());
                    std::size_t from = 0;  // the first character not yet on a line
                    while (chars.size() - 1 - from > 1) {
                        const std::size_t left = chars.size() - 1 - from;
                        const std::size_t taken = LongestFitting(left, [&](std::size_t count) {
                            return width(TrimSpaces(unit.substr(chars[from], chars[from + count] - chars[from]))) <= maxWidth;
                        });
                        if (taken == left) break;
                        // Splitting Chinese or Japanese between two characters is ordinary
                        // wrapping (a unit held together by the rules above); splitting a word is not.
                        const bool betweenCjk = IsCjk(CodePointAt(unit, chars[from + taken - 1])) ||
                                                IsCjk(CodePointAt(unit, chars[from + taken]));
                        push(unit.substr(chars[from], chars[from + taken] - chars[from]), !betweenCjk);
                        from += taken;
                    }
                    lineStart += chars[from];
                    ++next;
                    if (next == unitCount) break;
                    if (line(0).empty()) continue;  // only spaces so far
                }
                // As many of the following units as fit.
                std::size_t added = 0;
                const auto fits = [&](std::size_t count) { return width(line(count)) <= maxWidth; };
                if (fits(1)) added = LongestFitting(unitCount - next, fits);
                next += added;
                if (next == unitCount) break;
                push(paragraph.substr(lineStart, units[next] - lineStart));
                lineStart = units[next];
            }
            push(paragraph.substr(lineStart));
        }
        if (end == utf8.size()) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
