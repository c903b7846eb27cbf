// Line breaking: line feeds always break; a width wraps words at spaces and CJK anywhere,
// nothing is lost, and no line runs past the width unless one character alone is wider.
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Puts glue before each line except the first, so comparing the result with the source text shows
// that the breaks took away nothing but the glue.
std::string Joined(const std::vector<TextLine>& lines, const char* glue) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? glue : "") + lines[i].text;
    return out;
}

}  // namespace

// A width of 0 must add no breaks of its own: the text has two line feeds, so exactly three lines
// come back. The carriage return before the first feed must not stay in "GOLD", and the empty
// middle line measures 0.
TEST(TextLayout, LineFeedsAlwaysBreakAndEmptyLinesStay) {
    const auto lines = LayoutText(FontLibrary::Shared(), "GOLD\r\n\n1,250", 24, FontFace::Japanese, false, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "GOLD");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].text, "1,250");
    EXPECT_GT(lines[0].width, 0);
    EXPECT_EQ(lines[1].width, 0);
}

TEST(TextLayout, WrapsWithinWidthWithoutLosingText) {
    struct Case {
        const char* text;
        float width;
        const char* glue;  // what the breaks took away
        std::size_t minLines;
    };
    // The glue is a space where lines break between words, since the break swallows that space. It
    // is empty for Japanese and for the single long word, where a break removes no character.
    const Case cases[] = {
        {"Not enough gold to level up this part", 160, " ", 3},
        {"ガソリンが足りません。しばらく待ってください。", 150, "", 3},
        {"Supercalifragilisticexpialidocious", 80, "", 3},  // one word, split between letters
        {"Недостаточно золота для покупки", 200, " ", 2},
    };
    const FontLibrary& fonts = FontLibrary::Shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto lines = LayoutText(fonts, c.text, 24, FontFace::Japanese, false, c.width);
        EXPECT_GE(lines.size(), c.minLines);
        for (const TextLine& line : lines) {
            EXPECT_LE(line.width, c.width) << line.text;
            // With an empty glue, a stray empty line would leave the joined text unchanged, so it
            // has to be caught here.
            EXPECT_FALSE(line.text.empty());
        }
        EXPECT_EQ(Joined(lines, c.glue), c.text);
    }
}

TEST(TextLayout, CjkLinesKeepTheirBreakingRulesAndKoreanWrapsBetweenWords) {
    const FontLibrary& fonts = FontLibrary::Shared();
    struct Case {
        const char* text;
        FontFace face;
        const char* glue;
    };
    const Case cases[] = {
        {"ガソリンが足りません。しばらく待ってください。「ショップ」へ行きましょう。", FontFace::Japanese, ""},
        {"汽油不足。请稍候，再来比赛吧！「车库」里有新车。", FontFace::SimplifiedChinese, ""},
        {"골드가 부족합니다. 잠시 후 다시 시도해 주세요.", FontFace::Korean, " "},
    };
    for (const Case& c : cases) {
        for (float width : {90.0f, 130.0f, 170.0f, 230.0f}) {
            // Korean therefore runs only at 170 and 230. At 90 or 130 a word would have to be cut,
            // and the splitInsideWord check below would fail.
            if (c.face == FontFace::Korean && width < 160.0f) continue;  // narrower than its longest word
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(width));
            const auto lines = LayoutText(fonts, c.text, 24, c.face, false, width);
            EXPECT_EQ(Joined(lines, c.glue), c.text);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string& t = lines[i].text;
                EXPECT_FALSE(lines[i].splitInsideWord) << t;
                // The first line begins where the text begins, not at a break, so the rule covers
                // later lines only. rfind with position 0 can match only at the start of the line.
                if (i > 0) {
                    for (const char* closing : {"。", "、", "，", "！", "」", "ー", "っ"})
                        EXPECT_NE(t.rfind(closing, 0), 0u) << "line starts with " << closing << ": " << t;
                }
                // The last line ends with the text, not at a break. Each of these brackets takes
                // three bytes in UTF-8, hence the comparison of the last three; the size test
                // keeps the subtraction from wrapping on shorter lines.
                if (i + 1 < lines.size()) {
                    for (const char* opening : {"「", "（"})
                        EXPECT_FALSE(t.size() >= 3 && t.compare(t.size() - 3, 3, opening) == 0) << "line ends with " << opening;
                }
            }
            if (c.face == FontFace::Korean) {
                for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                    EXPECT_NE(std::string(c.text).find(lines[i].text + " "), std::string::npos)
                        << "Korean lines end at a space: " << lines[i].text;
                }
            }
        }
    }
}

TEST(TextLayout, AWordTooWideForTheLineIsMarkedAsCut) {
    const FontLibrary& fonts = FontLibrary::Shared();
    const auto cut = LayoutText(fonts, "Supercalifragilisticexpialidocious", 24, FontFace::Japanese, false, 80);
    ASSERT_GE(cut.size(), 2u);
    // The mark belongs to the line whose end falls inside the word. The last piece ends where the
    // word ends, so it is unmarked.
    EXPECT_TRUE(cut.front().splitInsideWord);
    EXPECT_FALSE(cut.back().splitInsideWord);
    for (const TextLine& line : LayoutText(fonts, "Not enough gold to level up", 24, FontFace::Japanese, false, 160))
        EXPECT_FALSE(line.splitInsideWord) << line.text;
}

TEST(TextLayout, TheCostGrowsWithTheLengthOfTheText) {
    // A present's message of one long word, or of many words, in the present dialog's box:
    // twice the text may cost about twice the measuring, not four times.
    const FontLibrary& fonts = FontLibrary::Shared();
    auto measured = [&](const std::string& text) {
        // MeasuredBytes is a running total on the shared library, so the cost of one layout is the
        // difference around the call.
        const std::size_t before = fonts.MeasuredBytes();
        const auto lines = LayoutText(fonts, text, 24, FontFace::Japanese, false, 640);
        // For 20,000 bytes this asks for more than 200 lines, so a layout that barely wrapped
        // cannot pass as cheap.
        EXPECT_GT(lines.size(), text.size() / 100) << "wrapped onto many lines";
        return static_cast<double>(fonts.MeasuredBytes() - before);
    };
    std::string words;
    while (words.size() < 20000) words += "Thank you for racing with us! ";
    for (const std::string& text : {std::string(20000, 'W'), words}) {
        SCOPED_TRACE(text.substr(0, 30));
        const double once = measured(text), twice = measured(text + text);
        // Linear cost gives a ratio near 2 and quadratic cost one near 4; 2.5 leaves room for
        // fixed overhead. The next check bounds the cost itself: 20,000 bytes may measure at most
        // 800,000.
        EXPECT_LT(twice, 2.5 * once);
        EXPECT_LT(once, 40.0 * static_cast<double>(text.size())) << "each byte measured a few dozen times at most";
    }
}
