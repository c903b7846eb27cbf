// The scene fader's rectangle on a real frame: drawn over the whole screen, above the
// highest canvas, while a transition runs, and not at all before or after it.
#include "core/FadeManager.h"
#include "core/FadeRectangle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/HeadlessScreen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A white screen on a canvas sorted far above the usual ones.
void WhiteScreen(World& w) {
    GameObject& canvas = w.CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>().Stretch();
    canvas.AddComponent<Canvas>().sortingOrder = 100;
    GameObject& image = w.CreateGameObject("ImageWhite", &canvas.GetTransform());
    image.AddComponent<RectTransform>().Stretch();
    image.AddComponent<Image>();
}

}  // namespace

TEST(FadeRectangle, CoversEverythingWhileFadingAndNothingOtherwise) {
    testing_support::HeadlessScreen screen;
    ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
    World& world = screen.GetWorld();
    world.Scenes().Register("First", [](World& w) {
        GameObject& fader = w.CreateGameObject("FadeManager");
        fader.AddComponent<FadeManager>();
        fader.AddComponent<FadeRectangle>();
        WhiteScreen(w);
    });
    world.Scenes().Register("Second", &WhiteScreen);
    world.LoadSceneNow("First");
    auto frame = [&] { return screen.NextFrame(); };
    auto brightness = [](const PixelBuffer& p, int x, int y) { return p.At(x, y).r + p.At(x, y).g + p.At(x, y).b; };

    PixelBuffer p = frame();
    EXPECT_EQ(brightness(p, 640, 360), 765);  // no fade: nothing drawn over the screen

    FadeManager::In(world)->LoadScene("Second", 1.0f);
    for (int i = 0; i < 30; ++i) p = frame();  // half-way out
    ASSERT_TRUE(FadeManager::In(world)->isFading);
    for (auto [x, y] : {std::pair{2, 2}, {640, 360}, {1277, 717}}) {
        EXPECT_LT(brightness(p, x, y), 600) << x << "," << y;  // darkened in every corner
        EXPECT_GT(brightness(p, x, y), 100) << x << "," << y;  // but not yet black
    }
    for (int i = 0; i < 200 && FadeManager::In(world)->isFading; ++i) p = frame();
    ASSERT_FALSE(FadeManager::In(world)->isFading);
    p = frame();
    EXPECT_EQ(world.ActiveSceneName(), "Second");
    EXPECT_EQ(brightness(p, 640, 360), 765);
}
