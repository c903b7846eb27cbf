// The fader's development overlay on a real headless frame: drawn over a screen that sorts
// above the usual canvases while DebugMode is on, and no pixel of it when the scene switches
// DebugMode off (the game's screenshots).
#include "core/FadeManager.h"
#include "core/FadeRectangle.h"
#include "engine/platform/Display.h"
#include "engine/platform/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FadeDebugOverlayScreen, DrawnOnlyWhileDebugModeIsOn) {
    for (const bool debugMode : {true, false}) {
        SCOPED_TRACE(debugMode ? "DebugMode on" : "DebugMode off");
        DisplaySettings s;
        s.headless = true;
        std::string error;
        auto display = Display::Open(s, &error);
        ASSERT_NE(display, nullptr) << error;
        ManualClock clock;
        World world(clock);
        Frontend frontend(display.get());
        world.SetFramePhases(&frontend);
        world.Scenes().Register("TopScene", [debugMode](World& w) {
            GameObject& fader = w.CreateGameObject("FadeManager");
            fader.AddComponent<FadeManager>().DebugMode = debugMode;
            fader.AddComponent<FadeRectangle>();
            GameObject& canvas = w.CreateGameObject("Canvas");
            canvas.AddComponent<RectTransform>().Stretch();
            canvas.AddComponent<Canvas>().sortingOrder = 100;
            GameObject& image = w.CreateGameObject("ImageWhite", &canvas.GetTransform());
            image.AddComponent<RectTransform>().Stretch();
            image.AddComponent<Image>();
        });
        world.LoadSceneNow("TopScene");
        for (int frame = 0; frame < 3; ++frame) {
            clock.Advance(1.0 / 60);
            world.RunFrame();
            const PixelBuffer p = display->GetRenderer().ReadPixels();
            auto brightness = [&p](int x, int y) { return p.At(x, y).r + p.At(x, y).g + p.At(x, y).b; };
            // Inside the box's margin in the top-left corner, and far from it.
            if (debugMode)
                EXPECT_LT(brightness(345, 15), 400) << "frame " << frame;
            else
                EXPECT_EQ(brightness(345, 15), 765) << "frame " << frame;
            EXPECT_EQ(brightness(900, 600), 765) << "frame " << frame;
        }
    }
}
