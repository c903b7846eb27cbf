// The text cache keeps a drawn line while it is shown and lets it go once it is not: a label
// that comes and goes is drawn by the font once, while a number that changes every frame (the
// race's timer) leaves no trail of old lines behind.
#include "engine/platform/Display.h"
#include "engine/text/TextCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

class TextCacheLines : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        DisplaySettings s;
        s.headless = true;
        s.canvasWidth = 320;
        s.canvasHeight = 180;
        std::string error;
        display = Display::Open(s, &error);
        ASSERT_NE(display, nullptr) << error;
        ASSERT_TRUE(FontLibrary::Shared().Available()) << FontLibrary::Shared().Problem();
    }

    std::shared_ptr<Texture> Draw(const std::string& line) {
        return cache.Line(display->GetRenderer(), line, 24, FontFace::Japanese, false);
    }

    std::unique_ptr<Display> display;
    TextCache cache;
};

TEST_F(TextCacheLines, ALineStaysUnusedForAsManyFramesAsItWasShownWithinBounds) {
    struct Case {
        const char* name;
        int framesShown;
        int framesKept;  // whole unused frames after which it is gone
    };
    const Case cases[] = {
        {"a timer's digits, one frame each", 1, TextCache::KEEP_UNUSED_FRAMES_AT_LEAST},
        {"a label shown for a moment", 30, 30},
        {"a label shown for a long time", 600, TextCache::KEEP_UNUSED_FRAMES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache = TextCache();
        std::shared_ptr<Texture> first;
        for (int f = 0; f < c.framesShown; ++f) {
            const auto t = Draw("Stage 1");
            ASSERT_NE(t, nullptr);
            if (f == 0) first = t;
            EXPECT_EQ(t, first) << "drawn by the font once";
            cache.EndFrame();
        }
        for (int f = 1; f < c.framesKept; ++f) {
            cache.EndFrame();
            ASSERT_EQ(cache.Size(), 1u) << "unused frame " << f;
        }
        cache.EndFrame();
        EXPECT_EQ(cache.Size(), 0u);
    }
}

TEST_F(TextCacheLines, ACountingNumberKeepsOnlyItsLastFewLines) {
    for (int frame = 0; frame < 300; ++frame) {
        Draw(std::to_string(frame / 100) + "." + std::to_string(frame % 100));
        Draw("TIME");  // the label beside it stays
        cache.EndFrame();
    }
    EXPECT_LE(cache.Size(), 1u + TextCache::KEEP_UNUSED_FRAMES_AT_LEAST + 1);
    const auto label = Draw("TIME");
    cache.EndFrame();
    EXPECT_EQ(Draw("TIME"), label);
}

}  // namespace
