// The chase view's frame reaching the screen: drawn in place (straight into the frame where
// we blend on the CPU, in the renderer's texture where the platform does) or uploaded from
// its own picture, an opaque frame replaces what lies below it (whatever alpha its pixels
// hold) and keeps its colours; a see-through frame blends over what is there.

#include "engine/platform/Display.h"
#include "engine/render3d/FrameRasterizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Color;
using engine::FrameRasterizer;
using engine::Pixel;

TEST(FramePresent, OpaqueFramesReplaceTheCanvasAndSeeThroughOnesBlend) {
    for (const bool cpuBlending : {true, false}) {
        SCOPED_TRACE(cpuBlending ? "blended on the CPU" : "blended by the platform");
        engine::DisplaySettings settings;
        settings.headless = true;
        settings.canvasWidth = 64;
        settings.canvasHeight = 32;
        settings.cpuBlending = cpuBlending;
        std::string error;
        auto display = engine::Display::Open(settings, &error);
        ASSERT_NE(display, nullptr) << error;
        engine::Renderer& renderer = display->GetRenderer();

        struct Case {
            const char* name;
            bool inPlace;
            bool opaque;
            engine::Vector2 origin;
            Pixel expected;  // over a blue canvas, where the frame holds half-transparent red
        };
        const Case cases[] = {
            {"opaque, drawn in place", true, true, {0, 0}, {255, 0, 0, 255}},
            {"opaque, drawn in place off the corner", true, true, {-8, 0}, {255, 0, 0, 255}},
            {"opaque, uploaded", false, true, {0, 0}, {255, 0, 0, 255}},
            {"see-through, drawn in place", true, false, {0, 0}, {128, 0, 127, 255}},
        };
        for (const Case& c : cases) {
            FrameRasterizer frame;  // a fresh frame each time: its texture is made for one mode
            frame.Resize(64, 32);
            // A frame as the game draws one: the clear, then the world, then what goes over it.
            renderer.Clear(Color(0.0f, 0.0f, 1.0f));
            if (c.inPlace) frame.DrawOnto(renderer, c.origin, c.opaque);
            frame.Clear(Color(1.0f, 0.0f, 0.0f, 0.5f));
            // A solid green corner as well, so a channel mix-up shows too.
            const Color green(0.0f, 1.0f, 0.0f);
            frame.FillTriangle({8, 0, 0, green}, {16, 0, 0, green}, {8, 8, 0, green}, FrameRasterizer::DepthMode::Ignore);
            frame.Present(renderer, c.origin, c.opaque);
            renderer.FillRect({40, 0, 4, 4}, Color(1.0f, 1.0f, 1.0f));  // drawn after it, so over it
            const engine::PixelBuffer out = renderer.ReadPixels();
            const Pixel mid = out.At(40, 20);
            EXPECT_NEAR(mid.r, c.expected.r, 2) << c.name;
            EXPECT_NEAR(mid.g, c.expected.g, 2) << c.name;
            EXPECT_NEAR(mid.b, c.expected.b, 2) << c.name;
            EXPECT_EQ(out.At(9 + static_cast<int>(c.origin.x), 1), (Pixel{0, 255, 0, 255})) << c.name;
            EXPECT_EQ(out.At(41, 1), (Pixel{255, 255, 255, 255})) << c.name;
            if (c.origin.x < 0) {
                EXPECT_EQ(out.At(60, 20), (Pixel{0, 0, 255, 255})) << c.name << ": the canvas it leaves";
            }
        }
    }
}

}  // namespace
