// The offscreen display and the renderer: what is drawn lands where it should, and frames
// survive the trip through PNG.
#include "engine/platform/Display.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

using namespace engine;

namespace {

std::unique_ptr<Display> OpenHeadless(int w = 64, int h = 48) {
    DisplaySettings s;
    s.headless = true;
    s.canvasWidth = w;
    s.canvasHeight = h;
    std::string error;
    auto display = Display::Open(s, &error);
    EXPECT_NE(display, nullptr) << error;
    return display;
}

void ExpectPixel(const PixelBuffer& p, int x, int y, Pixel want, int tolerance = 2) {
    const Pixel& got = p.At(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

constexpr Pixel BLACK{0, 0, 0, 255};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};

}  // namespace

TEST(Renderer, RectanglesBlendAndScreenshotRoundTripsThroughPng) {
    auto display = OpenHeadless();
    Renderer& r = display->GetRenderer();
    EXPECT_EQ(r.CanvasSize(), Vector2(64, 48));
    r.Clear(Color::Black());
    r.FillRect({10, 10, 20, 10}, Color(1, 0, 0));
    r.FillRect({20, 10, 20, 10}, Color(0, 0, 1, 0.5f));  // half over the red, half over black

    testing_support::TempDir dir("screenshot");
    std::string error;
    ASSERT_TRUE(display->SaveScreenshot(dir / "shots/frame.png", &error)) << error;
    auto frame = PixelBuffer::Load(dir / "shots/frame.png", &error);
    ASSERT_TRUE(frame) << error;
    ASSERT_EQ(frame->Width(), 64);
    ASSERT_EQ(frame->Height(), 48);
    ExpectPixel(*frame, 5, 5, BLACK);
    ExpectPixel(*frame, 12, 15, RED);
    ExpectPixel(*frame, 25, 15, {128, 0, 127, 255}, 3);
    ExpectPixel(*frame, 35, 15, {0, 0, 128, 255}, 3);
    ExpectPixel(*frame, 35, 25, BLACK);
}

TEST(Renderer, GeometryFillsTrianglesAndSamplesTextures) {
    auto display = OpenHeadless();
    Renderer& r = display->GetRenderer();
    r.Clear(Color::Black());
    // A red right triangle filling the lower-left half of the square (0,0)-(32,32).
    const std::array<Vertex, 3> tri{Vertex{{0, 0}, Color(1, 0, 0), {}}, Vertex{{0, 32}, Color(1, 0, 0), {}},
                                    Vertex{{32, 32}, Color(1, 0, 0), {}}};
    r.DrawGeometry(tri);
    // A textured quad at (40,0)-(56,16): left half of the texture blue, right half red.
    PixelBuffer tex(2, 1);
    tex.At(0, 0) = BLUE;
    tex.At(1, 0) = RED;
    auto texture = r.CreateTexture(tex);
    ASSERT_NE(texture, nullptr);
    const std::array<Vertex, 4> quad{Vertex{{40, 0}, Color::White(), {0, 0}}, Vertex{{56, 0}, Color::White(), {1, 0}},
                                     Vertex{{56, 16}, Color::White(), {1, 1}}, Vertex{{40, 16}, Color::White(), {0, 1}}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    r.DrawGeometry(quad, indices, texture.get());
    EXPECT_EQ(r.FrameStats().triangles, 3);

    const PixelBuffer frame = r.ReadPixels();
    ExpectPixel(frame, 4, 28, RED);     // inside the triangle
    ExpectPixel(frame, 28, 4, BLACK);   // on the other side of its diagonal
    ExpectPixel(frame, 41, 8, BLUE);
    ExpectPixel(frame, 55, 8, RED);
}

TEST(Renderer, ClipsNestAndAnEmptyClipHidesEverything) {
    auto display = OpenHeadless();
    Renderer& r = display->GetRenderer();
    r.Clear(Color::Black());
    r.PushClip({0, 0, 32, 48});
    r.PushClip({16, 0, 48, 24});  // meets the outer one in (16,0)-(32,24)
    r.FillRect({0, 0, 64, 48}, Color(1, 0, 0));
    r.PopClip();
    r.PushClip({100, 100, 10, 10});  // outside the outer clip: nothing may be drawn
    r.FillRect({0, 0, 64, 48}, Color(0, 0, 1));
    r.PopClip();
    r.PopClip();
    r.FillRect({60, 44, 4, 4}, Color(0, 0, 1));  // unclipped again

    const PixelBuffer frame = r.ReadPixels();
    ExpectPixel(frame, 20, 10, RED);
    ExpectPixel(frame, 10, 10, BLACK);
    ExpectPixel(frame, 20, 30, BLACK);
    ExpectPixel(frame, 40, 10, BLACK);
    ExpectPixel(frame, 5, 40, BLACK);
    ExpectPixel(frame, 62, 46, BLUE);
}

TEST(Renderer, TextureOutlivingItsRendererIsHarmless) {
    std::shared_ptr<Texture> texture;
    {
        auto display = OpenHeadless();
        texture = display->GetRenderer().CreateTexture(PixelBuffer(4, 4, RED));
        ASSERT_TRUE(texture && texture->Valid());
    }
    EXPECT_FALSE(texture->Valid());
    texture.reset();  // must not free anything twice
}

TEST(PixelBuffer, BlendsSourceOverAndRejectsBadFiles) {
    PixelBuffer p(2, 1, Pixel{0, 0, 0, 0});
    p.BlendPixel(0, 0, Color(1, 1, 1, 0.5f));  // over transparent: keeps its colour, half alpha
    EXPECT_EQ(p.At(0, 0), (Pixel{255, 255, 255, 128}));
    p.BlendPixel(0, 0, Color(0, 0, 0, 1.0f));
    EXPECT_EQ(p.At(0, 0), (Pixel{0, 0, 0, 255}));
    p.BlendPixel(5, 5, Color::White());  // outside: ignored

    testing_support::TempDir dir("png");
    std::string error;
    EXPECT_FALSE(PixelBuffer::Load(dir / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    EXPECT_FALSE(PixelBuffer().SavePng(dir / "empty.png", &error));
}

// A big picture with soft edges copied 1:1 is drawn in parts (opaque middle, blended edges);
// the result must be exactly what one blended copy gives, with no seam.
TEST(Renderer, SoftEdgedPictureCopiedOneToOneMatchesABlendedCopy) {
    PixelBuffer panel(200, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            const int edge = std::min({x, y, 199 - x, 159 - y});
            const auto a = static_cast<std::uint8_t>(edge >= 12 ? 255 : edge * 20);
            panel.At(x, y) = Pixel{static_cast<std::uint8_t>(x), 200, static_cast<std::uint8_t>(y), a};
        }
    auto draw = [&](bool whole) {
        auto display = OpenHeadless(240, 200);
        Renderer& r = display->GetRenderer();
        const auto texture = r.CreateTexture(panel);
        EXPECT_FALSE(texture->OpaqueInterior().Empty());
        r.Clear(Color::Hex(0x336699));
        // Naming the whole source rectangle takes the plain single copy.
        if (whole) r.DrawTexture(*texture, {20, 20, 200, 160}, Color::White(), RectF{0, 0, 200, 160});
        else r.DrawTexture(*texture, {20, 20, 200, 160}, Color::White());
        return r.ReadPixels();
    };
    const PixelBuffer single = draw(true), split = draw(false);
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 240; ++x) {
            const Pixel &a = single.At(x, y), &b = split.At(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
        }
    EXPECT_EQ(differing, 0);
    ExpectPixel(split, 120, 100, Pixel{100, 200, 80, 255});
}

TEST(Renderer, AClearHeldBackStillShowsWhereverTheFrameDoesNotCoverIt) {
    // Offscreen the clear waits for the first draw; an opaque full-canvas one skips it. Every
    // case runs after a green frame, so a skipped clear that should have happened shows green.
    auto display = OpenHeadless();
    Renderer& r = display->GetRenderer();
    PixelBuffer opaquePicture(64, 48, RED);
    const auto picture = r.CreateTexture(opaquePicture);
    struct Case {
        const char* name;
        std::function<void()> draw;
        Pixel atCorner, atMiddle;
        std::optional<RectF> clipAtClear = std::nullopt;  // in force when Clear is called
    };
    const std::vector<Case> cases{
        {"nothing drawn", [] {}, BLUE, BLUE},
        {"opaque fill over everything", [&] { r.FillRect({-5, -5, 80, 60}, Color(1, 0, 0)); }, RED, RED},
        {"opaque picture over everything", [&] { r.DrawTexture(*picture, {0, 0, 64, 48}); }, RED, RED},
        {"see-through fill over everything", [&] { r.FillRect({0, 0, 64, 48}, Color(1, 0, 0, 0.5f)); },
         Pixel{128, 0, 127, 255}, Pixel{128, 0, 127, 255}},
        {"half-transparent picture over everything", [&] { r.DrawTexture(*picture, {0, 0, 64, 48}, Color(1, 1, 1, 0.5f)); },
         Pixel{128, 0, 127, 255}, Pixel{128, 0, 127, 255}},
        {"opaque fill of the middle", [&] { r.FillRect({16, 12, 32, 24}, Color(1, 0, 0)); }, BLUE, RED},
        {"opaque full fill inside a clip",
         [&] {
             r.PushClip({16, 12, 32, 24});
             r.FillRect({0, 0, 64, 48}, Color(1, 0, 0));
             r.PopClip();
         },
         BLUE, RED},
        {"opaque full fill inside a clip set before the clear", [&] { r.FillRect({0, 0, 64, 48}, Color(1, 0, 0)); },
         RED, BLUE, RectF{0, 0, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.Clear(Color(0, 1, 0));
        r.FillRect({0, 0, 64, 48}, Color(0, 1, 0));
        ASSERT_FALSE(r.ReadPixels().Empty());
        if (c.clipAtClear) r.PushClip(*c.clipAtClear);
        r.Clear(Color(0, 0, 1));
        c.draw();
        if (c.clipAtClear) r.PopClip();
        const PixelBuffer frame = r.ReadPixels();
        ExpectPixel(frame, 2, 2, c.atCorner, 3);
        ExpectPixel(frame, 32, 24, c.atMiddle, 3);
    }
    // Finish does a clear nothing covered, as a shown frame needs.
    r.FillRect({0, 0, 64, 48}, Color(0, 1, 0));
    r.Clear(Color(0, 0, 1));
    r.Finish();
    ExpectPixel(r.ReadPixels(), 32, 24, BLUE);
}

TEST(Renderer, DrawsReachingFarPastTheCanvasArePinnedToItsEdges) {
    // Pixels beyond int's range, as a broken template or an overflowing line spacing gives
    // them: a fill or a picture reaching past every edge still covers the canvas, one wholly
    // beyond an edge or at no number at all draws nothing, and nothing else is disturbed.
    auto display = OpenHeadless();
    Renderer& r = display->GetRenderer();
    const auto picture = r.CreateTexture(PixelBuffer(4, 4, RED));
    const float far = 3e9f, inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void()> draw;
        Pixel atMiddle;
    };
    const std::vector<Case> cases{
        {"fill over everything", [&] { r.FillRect({-far, -far, 2 * far, 2 * far}, Color(1, 0, 0)); }, RED},
        {"picture over everything", [&] { r.DrawTexture(*picture, {-far, -far, 2 * far, 2 * far}); }, RED},
        {"picture to the right", [&] { r.DrawTexture(*picture, {far, 10, 20, 20}); }, BLUE},
        {"fill below", [&] { r.FillRect({0, inf, 64, 48}, Color(1, 0, 0)); }, BLUE},
        {"fill at no number", [&] { r.FillRect({nan, 0, 64, 48}, Color(1, 0, 0)); }, BLUE},
        {"fill inside a clip reaching past every edge",
         [&] {
             r.PushClip({-far, -far, 2 * far, inf});
             r.FillRect({0, 0, 64, 48}, Color(1, 0, 0));
             r.PopClip();
         },
         RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int frame = 0; frame < 2; ++frame) {  // drawn at once, then as a call held from the frame before
            r.Clear(Color(0, 0, 1));
            c.draw();
            r.FillRect({0, 0, 4, 4}, Color(0, 0, 0));
            const PixelBuffer pixels = r.ReadPixels();
            ExpectPixel(pixels, 32, 24, c.atMiddle, 3);
            ExpectPixel(pixels, 1, 1, BLACK);
            r.Finish();
        }
    }
}
