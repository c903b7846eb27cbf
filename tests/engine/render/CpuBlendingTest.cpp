// The offscreen renderer blends rectangles and 1:1 copies with its own CPU code. Whatever
// it draws must be what the platform's software renderer draws for the same calls: the same
// pixels covered (fractional corners, clips, source regions, pictures half off the canvas)
// and colours within a few rounding steps (the platform divides by 256 and truncates where
// ours divides by 255 and rounds; a covered pixel too many or too few differs by far more).
#include "engine/platform/Display.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int W = 96, H = 64;

std::unique_ptr<Display> Open(bool cpuBlending) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    DisplaySettings s;
    s.headless = true;
    s.canvasWidth = W;
    s.canvasHeight = H;
    s.cpuBlending = cpuBlending;
    std::string error;
    auto display = Display::Open(s, &error);
    EXPECT_NE(display, nullptr) << error;
    return display;
}

// A picture with every kind of pixel: see-through, soft and opaque, colours varying.
PixelBuffer SoftPicture(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.At(x, y) = Pixel{static_cast<std::uint8_t>(40 + x * 7), static_cast<std::uint8_t>(200 - y * 5),
                               static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>((x * 37 + y * 11) % 256)};
    return p;
}

// Draws the same calls on both renderers and returns the largest channel difference.
int WorstDifference(const std::function<void(Renderer&)>& draw) {
    auto ours = Open(true), platform = Open(false);
    if (!ours || !platform) return 999;
    EXPECT_TRUE(ours->GetRenderer().CpuBlending());
    EXPECT_FALSE(platform->GetRenderer().CpuBlending());
    for (Display* d : {ours.get(), platform.get()}) {
        Renderer& r = d->GetRenderer();
        r.Clear(Color(0.1f, 0.2f, 0.3f));
        // A striped backdrop, so that a wrong blend or a shifted edge shows.
        for (int x = 0; x < W; x += 6) r.FillRect({static_cast<float>(x), 0, 3, H}, Color(0.9f, 0.6f, 0.2f));
        draw(r);
    }
    const PixelBuffer a = ours->GetRenderer().ReadPixels(), b = platform->GetRenderer().ReadPixels();
    int worst = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Pixel &p = a.At(x, y), &q = b.At(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        }
    return worst;
}

}  // namespace

TEST(CpuBlending, DrawsWhatThePlatformDraws) {
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
    };
    const Case cases[] = {
        {"translucent fills on fractional corners, tiny and over the edges",
         [](Renderer& r) {
             r.FillRect({3.7f, 2.2f, 40.6f, 30.9f}, Color(0.2f, 0.9f, 0.4f, 0.5f));
             r.FillRect({-10.5f, 50.5f, 30.0f, 30.0f}, Color(1, 0, 0, 0.3f));
             r.FillRect({80.2f, 10.0f, 0.4f, 0.6f}, Color(0, 0, 1, 0.7f));  // never below one pixel
             r.FillRect({0, 0, W, H}, Color(0, 0, 0, 0.45f));              // a dimmer over everything
             r.FillRect({20.9f, 40.1f, 10, 5}, Color(0.3f, 0.3f, 0.3f));    // opaque
         }},
        {"fills inside nested and empty clips",
         [](Renderer& r) {
             r.PushClip({10.4f, 5.6f, 50.3f, 40.5f});
             r.PushClip({30.0f, 0, 60, 30});
             r.FillRect({0, 0, W, H}, Color(0.8f, 0.1f, 0.6f, 0.6f));
             r.PopClip();
             r.PushClip({70, 70, 5, 5});  // outside the outer clip: nothing
             r.FillRect({0, 0, W, H}, Color(0, 1, 0, 0.8f));
             r.PopClip();
             r.PopClip();
         }},
        {"soft pictures copied 1:1, tinted, see-through, half off the canvas and clipped",
         [](Renderer& r) {
             const auto soft = r.CreateTexture(SoftPicture(33, 21));
             const auto opaque = r.CreateTexture(PixelBuffer(17, 9, Pixel{10, 220, 130, 255}));
             r.DrawTexture(*soft, {5.6f, 4.3f, 33, 21});
             r.DrawTexture(*soft, {50, 30, 33, 21}, Color(1.0f, 0.5f, 0.25f, 0.6f));
             r.DrawTexture(*soft, {-12, 50, 33, 21}, Color(1, 1, 1, 0.3f));
             r.DrawTexture(*opaque, {70.5f, 2, 17, 9});
             r.DrawTexture(*opaque, {70, 14, 17, 9}, Color(1, 1, 1, 0.5f));
             r.PushClip({0, 0, 48.5f, 40});
             r.DrawTexture(*soft, {30, 20, 33, 21}, Color(0.2f, 1, 1));
             r.PopClip();
         }},
        {"a big panel whose opaque middle is copied as a block, at odd places and clipped inside",
         [](Renderer& r) {
             PixelBuffer panel(150, 140);
             for (int y = 0; y < 140; ++y)
                 for (int x = 0; x < 150; ++x) {
                     const int edge = std::min({x, y, 149 - x, 139 - y});
                     panel.At(x, y) = Pixel{static_cast<std::uint8_t>(x), 120, static_cast<std::uint8_t>(y),
                                            static_cast<std::uint8_t>(edge >= 9 ? 255 : edge * 28)};
                 }
             const auto texture = r.CreateTexture(panel);
             r.DrawTexture(*texture, {-101.5f, -90, 150, 140});  // only its lower right corner shows
             r.PushClip({31, 7, 33, 50});                          // a clip inside the middle
             r.DrawTexture(*texture, {-3, -5, 150, 140});
             r.PopClip();
             r.DrawTexture(*texture, {47, 30, 150, 140}, Color(1, 1, 1, 0.7f));
         }},
        {"regions of a picture, and stretched copies left to the platform",
         [](Renderer& r) {
             const auto soft = r.CreateTexture(SoftPicture(40, 30));
             r.DrawTexture(*soft, {2, 2, 12, 10}, Color::White(), RectF{5, 7, 12, 10});
             r.DrawTexture(*soft, {20, 2, 12, 10}, Color(1, 1, 1, 0.5f), RectF{30, 25, 12, 10});  // past the picture
             r.DrawTexture(*soft, {40, 20, 52, 41});  // stretched
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LE(WorstDifference(c.draw), 4);
    }
}

// A frame is drawn again only where its calls differ from the last frame's: whatever
// changed, the picture must be exactly the one a renderer drawing that frame alone, call by
// call as they come, makes.
TEST(CpuBlending, AFrameRedrawnWhereItChangedIsTheWholeFrame) {
    // One frame of a menu under a dialog: a backdrop, pictures, a stretched one, a dimmer and
    // a panel; step says what differs from the frame before (6: only its last call is gone;
    // 7: a small fill at the clip's edge; 8: a fill the panel hides; 9: the panel moved).
    // direct: every call drawn as it comes (reading the frame stops holding calls back).
    struct Pictures {
        std::shared_ptr<Texture> soft, panel;
    };
    auto frame = [](Renderer& r, int step, const Pictures& pictures, bool direct = false) {
        const Texture& soft = *pictures.soft;
        r.Clear(step == 5 ? Color(0.5f, 0.1f, 0.1f) : Color(0.1f, 0.2f, 0.3f));
        if (direct) r.ReadPixels();
        for (int x = 0; x < W; x += 6) r.FillRect({static_cast<float>(x), 0, 3, H}, Color(0.9f, 0.6f, 0.2f));
        r.DrawTexture(soft, {step == 1 ? 9.0f : 5.0f, 4, 33, 21}, Color(1, 1, 1, step == 2 ? 0.4f : 0.8f));
        r.DrawTexture(soft, {40.5f, 20.5f, 50, 30});  // stretched: drawn by the platform
        if (step != 3) r.FillRect({60, 4, 8, 8}, Color(0, 1, 0, 0.5f));
        r.FillRect({30, 36, 6, 6}, step == 8 ? Color(1, 0, 0) : Color(0, 0, 1));  // under the panel
        r.FillRect({0, 0, W, H}, Color(0, 0, 0, 0.6f));
        r.DrawTexture(*pictures.panel, {step == 9 ? 14.0f : 18.0f, 16, 40, 30});  // opaque: hides what is under it
        r.PushClip({10.4f, 10, 50.3f, 40});  // a clip on fractional edges, the picture past it
        r.DrawTexture(soft, {35, 30, 33, 21});
        r.PopClip();
        r.FillRect({56, 32, 8, 4}, step == 7 ? Color(0, 0, 1, 0.5f) : Color(0, 1, 1, 0.5f));
        if (step == 0 || step == 4) r.FillRect({70, 50, 5, 5}, Color(1, 1, 1));  // gone in the others
        if (step == 4) r.FillRect({80, 40, 5, 5}, Color(1, 0, 1));               // one more at the end
    };
    for (int step = 1; step <= 9; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        auto again = Open(true), alone = Open(true);
        ASSERT_TRUE(again && alone);
        auto picturesFor = [](Renderer& r) {
            return Pictures{r.CreateTexture(SoftPicture(33, 21)), r.CreateTexture(PixelBuffer(40, 30, Pixel{90, 40, 160, 255}))};
        };
        const Pictures forAgain = picturesFor(again->GetRenderer()), forAlone = picturesFor(alone->GetRenderer());
        frame(again->GetRenderer(), 0, forAgain);
        again->Present();
        frame(again->GetRenderer(), 0, forAgain);  // unchanged: nothing to draw again
        again->Present();
        frame(again->GetRenderer(), step, forAgain);
        frame(alone->GetRenderer(), step, forAlone, true);
        const PixelBuffer a = again->GetRenderer().ReadPixels(), b = alone->GetRenderer().ReadPixels();
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) differing += a.At(x, y) == b.At(x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0);
    }
}
