// The fader's development overlay on a real headless frame: drawn over a screen that sorts
// above the usual canvases while DebugMode is on, and no pixel of it when the scene switches
// DebugMode off (the game's screenshots).
#include "core/FadeManager.h"
#include "core/FadeRectangle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessScreen.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FadeDebugOverlayScreen, DrawnOnlyWhileDebugModeIsOn) {
    for (const bool debugMode : {true, false}) {
        SCOPED_TRACE(debugMode ? "DebugMode on" : "DebugMode off");
        testing_support::HeadlessScreen screen;
        ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
        World& world = screen.GetWorld();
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
            const PixelBuffer p = screen.NextFrame();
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
