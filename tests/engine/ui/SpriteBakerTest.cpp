// Looks painted at their drawn size: nine-sliced rims keep their size and colour while the
// middle stretches, shrinking leaves no dark fringe at transparent edges, and fills cut
// the picture where the gauge says.
#include "engine/ui/SpriteBaker.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const Pixel RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255}, CLEAR{0, 0, 0, 0};

}  // namespace

TEST(SpriteBaker, SlicedRimsKeepTheirSizeWhileTheMiddleStretches) {
    // 12×12: a red rim of 4 pixels around a blue middle.
    PixelBuffer sprite(12, 12, RED);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) sprite.At(x, y) = BLUE;
    BakeRequest q;
    q.kind = BakeRequest::Kind::Sliced;
    q.width = 100;
    q.height = 40;
    q.borderSourcePixels = 4;
    q.borderX = q.borderY = 8;  // the rim drawn twice as big
    const PixelBuffer out = SpriteBaker::Bake(sprite, q);
    ASSERT_EQ(out.Width(), 100);
    ASSERT_EQ(out.Height(), 40);
    EXPECT_EQ(out.At(3, 3), RED);
    EXPECT_EQ(out.At(96, 36), RED);
    EXPECT_EQ(out.At(50, 3), RED);  // top edge stretched along
    EXPECT_EQ(out.At(50, 20), BLUE);
    EXPECT_EQ(out.At(9, 20), BLUE);   // the middle starts right after the rim
    EXPECT_EQ(out.At(90, 20), BLUE);
}

TEST(SpriteBaker, ShrinkingAveragesWithoutDarkFringes) {
    // White beside fully transparent black: halved, the result is white at half alpha.
    PixelBuffer sprite(4, 4, CLEAR);
    for (int y = 0; y < 4; ++y) sprite.At(0, y) = sprite.At(1, y) = WHITE;
    BakeRequest q;
    q.width = 1;
    q.height = 1;
    const Pixel p = SpriteBaker::Bake(sprite, q).At(0, 0);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 255);
    EXPECT_NEAR(p.a, 128, 1);
}

TEST(SpriteBaker, FillsCutWhereTheGaugeSays) {
    const PixelBuffer sprite(8, 8, WHITE);
    BakeRequest q;
    q.width = q.height = 40;

    q.kind = BakeRequest::Kind::Radial;  // a quarter, clockwise from pointing right: bottom right
    q.fillAmount = 0.25f;
    q.radialSweepRadians = 0.25f * 6.2831853f;
    PixelBuffer out = SpriteBaker::Bake(sprite, q);
    EXPECT_EQ(out.At(30, 30), WHITE);
    EXPECT_EQ(out.At(10, 30), CLEAR);
    EXPECT_EQ(out.At(30, 10), CLEAR);
    q.radialClockwise = false;  // the other way: top right
    out = SpriteBaker::Bake(sprite, q);
    EXPECT_EQ(out.At(30, 10), WHITE);
    EXPECT_EQ(out.At(30, 30), CLEAR);

    q.kind = BakeRequest::Kind::Vertical;  // from the bottom up
    q.fillAmount = 0.25f;
    out = SpriteBaker::Bake(sprite, q);
    EXPECT_EQ(out.At(20, 35), WHITE);
    EXPECT_EQ(out.At(20, 25), CLEAR);
    q.kind = BakeRequest::Kind::Horizontal;
    out = SpriteBaker::Bake(sprite, q);
    EXPECT_EQ(out.At(5, 20), WHITE);
    EXPECT_EQ(out.At(15, 20), CLEAR);
}
