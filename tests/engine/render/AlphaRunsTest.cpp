// A blended 1:1 copy that skips a picture's see-through runs and copies its opaque ones
// leaves exactly the pixels a copy blending every pixel leaves: pictures with runs of every
// length, tinted or not, cut by the clip, from a region inside the picture, half off the frame.
#include "engine/render/PixelTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A round-cornered badge: see-through corners, a soft rim, an opaque middle with a slot of
// see-through pixels and single soft pixels in it.
PixelBuffer Badge(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
            std::uint8_t a = dx + dy < 6 ? 0 : dx + dy < 9 ? static_cast<std::uint8_t>(60 + 40 * (dx + dy - 6)) : 255;
            if (y == h / 2 && x > w / 3 && x < w / 2) a = 0;  // a slot
            if (x % 11 == 5 && a == 255) a = 200;             // single soft pixels in the opaque runs
            p.At(x, y) = Pixel{static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 7), 90, a};
        }
    return p;
}

PixelBuffer Backdrop(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.At(x, y) = Pixel{static_cast<std::uint8_t>(200 - x), static_cast<std::uint8_t>(y * 3), 40,
                               static_cast<std::uint8_t>(x % 3 == 0 ? 180 : 255)};
    return p;
}

}  // namespace

TEST(AlphaRuns, ACopyByRunsLeavesWhatACopyOfEveryPixelLeaves) {
    const PixelBuffer badge = Badge(53, 31);
    const AlphaRuns runs = AlphaRuns::Of(badge);
    ASSERT_EQ(runs.rowStart.size(), 32u);
    struct Case {
        const char* what;
        PixelArea from;
        int x, y;
        Pixel tint;
        PixelArea clip;
    };
    const Case cases[] = {
        {"whole, untinted", {0, 0, 53, 31}, 10, 5, {255, 255, 255, 255}, {0, 0, 80, 50}},
        {"whole, tinted and faded", {0, 0, 53, 31}, 10, 5, {200, 120, 255, 170}, {0, 0, 80, 50}},
        {"a region from inside the picture", {7, 3, 30, 20}, 2, 9, {255, 255, 255, 255}, {0, 0, 80, 50}},
        {"cut by the clip through its runs", {0, 0, 53, 31}, 10, 5, {255, 255, 255, 255}, {23, 8, 17, 13}},
        {"half off the frame", {0, 0, 53, 31}, -20, 30, {255, 255, 255, 255}, {0, 0, 80, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelBuffer byRuns = Backdrop(80, 50), byPixel = Backdrop(80, 50);
        PixelTarget(byRuns.Data(), 80, 50, 80).Copy(badge, c.from, c.x, c.y, c.tint, true, c.clip, {}, &runs);
        PixelTarget(byPixel.Data(), 80, 50, 80).Copy(badge, c.from, c.x, c.y, c.tint, true, c.clip);
        int differ = 0, changed = 0;
        const PixelBuffer before = Backdrop(80, 50);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x) {
                differ += byRuns.At(x, y) == byPixel.At(x, y) ? 0 : 1;
                changed += byPixel.At(x, y) == before.At(x, y) ? 0 : 1;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(changed, 50) << "the copy should show";
    }
}
