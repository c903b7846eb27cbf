// Line breaking: line feeds always break; a width wraps words at spaces and CJK anywhere,
// nothing is lost, and no line runs past the width unless one character alone is wider.
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::string Joined(const std::vector<TextLine>& lines, const char* glue) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? glue : "") + lines[i].text;
    return out;
}

}  // namespace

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
            EXPECT_FALSE(line.text.empty());
        }
        EXPECT_EQ(Joined(lines, c.glue), c.text);
    }
}
