// One open face serves every pixel size: a line drawn after the face has been set to other
// sizes comes out exactly as from a face opened at that size, in Latin and in kana and kanji,
// regular and bold, and switching the language's face opens that face beside the first.
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.At(x, y) == b.At(x, y))) return false;
    return true;
}

TEST(FontSizes, OneFacePerWeightDrawsEverySizeAsAFaceOpenedAtIt) {
    const std::string line = "Stage 1 ステージ開始 0123";
    for (bool bold : {false, true}) {
        for (int size : {13, 24, 40, 96}) {
            FontLibrary fresh;
            ASSERT_TRUE(fresh.Available()) << fresh.Problem();
            const PixelBuffer want = fresh.RenderLine(line, size, FontFace::Japanese, bold);
            const int wantWidth = fresh.MeasureWidth(line, size, FontFace::Japanese, bold);
            const int wantSkip = fresh.LineHeight(size, FontFace::Japanese, bold);

            FontLibrary switched;
            for (int other : {11, 64, size + 1, 30}) switched.RenderLine(line, other, FontFace::Japanese, bold);
            EXPECT_EQ(switched.MeasureWidth(line, size, FontFace::Japanese, bold), wantWidth) << size;
            EXPECT_EQ(switched.LineHeight(size, FontFace::Japanese, bold), wantSkip) << size;
            EXPECT_TRUE(SamePixels(switched.RenderLine(line, size, FontFace::Japanese, bold), want))
                << "size " << size << (bold ? " bold" : " regular");
            EXPECT_EQ(switched.OpenFontCount(), 1);
        }
    }
}

TEST(FontSizes, AnotherLanguagesFaceOpensBesideTheFirst) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available()) << fonts.Problem();
    fonts.RenderLine("ゾンビ", 24, FontFace::Japanese);
    fonts.RenderLine("좀비", 24, FontFace::Korean);
    fonts.RenderLine("ゾンビ", 30, FontFace::Japanese);
    EXPECT_EQ(fonts.OpenFontCount(), 2);
    FontLibrary korean;
    EXPECT_TRUE(SamePixels(fonts.RenderLine("좀비", 24, FontFace::Korean), korean.RenderLine("좀비", 24, FontFace::Korean)));
}

}  // namespace
