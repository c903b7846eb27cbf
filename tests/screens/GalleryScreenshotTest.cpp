// The gallery drawn headless: the frame is not blank, chosen widgets are where they belong,
// and the dialog pops over the screen and goes away again when the player presses its
// buttons. Region checks, not image comparisons; the frames are written to the build folder
// for a look ("gallery.png", "gallery_dialog.png").
#include "core/CoreComponents.h"
#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Sprite.h"
#include "engine/registration/EngineComponents.h"
#include "screens/Gallery/GalleryScene.h"
#include "support/PixelRegion.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

using testing_support::Region;
using Average = testing_support::RegionAverage;

class Gallery : public ::testing::Test {
protected:
    std::unique_ptr<Display> display;
    ManualClock clock;
    std::unique_ptr<World> world;
    std::unique_ptr<Frontend> frontend;

    void SetUp() override {
        DisplaySettings s;
        s.headless = true;
        std::string error;
        display = Display::Open(s, &error);
        ASSERT_NE(display, nullptr) << error;
        world = std::make_unique<World>(clock);
        frontend = std::make_unique<Frontend>(display.get());
        world->SetFramePhases(frontend.get());
        engine::RegisterEngineComponents();
        RegisterGalleryScene(world->Scenes());
        world->LoadSceneNow(GALLERY_SCENE_NAME);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            clock.Advance(1.0 / 60);
            world->RunFrame();
        }
    }
    void Tap(Vector2 at) {
        frontend->Inject(InputEvent::Pointer(InputEvent::Type::PointerDown, at));
        frontend->Inject(InputEvent::Pointer(InputEvent::Type::PointerUp, at));
    }
    PixelBuffer Frame(const char* file) {
        PixelBuffer frame = display->GetRenderer().ReadPixels();
        frame.SavePng(file);
        return frame;
    }
};

}  // namespace

TEST_F(Gallery, DrawsEveryPartWhereItBelongs) {
    Run(0.5f);
    const PixelBuffer frame = Frame("gallery.png");
    ASSERT_EQ(frame.Width(), 1280);
    ASSERT_EQ(frame.Height(), 720);
    EXPECT_TRUE(Sprite::MissingPaths().empty()) << Sprite::MissingPaths().front();

    std::set<std::uint32_t> colours;
    for (int y = 0; y < 720; y += 4)
        for (int x = 0; x < 1280; x += 4) {
            const Pixel& p = frame.At(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    EXPECT_GT(colours.size(), 300u);  // a real picture, not a blank or a flat fill

    const Average background = Region(frame, 40, 640, 200, 40);
    EXPECT_LT(background.r + background.g + background.b, 120);
    const Average openButton = Region(frame, 960, 70, 60, 20);  // the green button
    EXPECT_GT(openButton.g, openButton.r + 40);
    EXPECT_GT(openButton.g, openButton.b + 60);
    const Average disabled = Region(frame, 960, 160, 60, 20);  // blue, greyed and dimmed
    EXPECT_LT(disabled.b, 140);
    const Average gold = Region(frame, 40, 100, 30, 20);  // the gold medal
    EXPECT_GT(gold.r, 150);
    EXPECT_GT(gold.r, gold.b + 60);
    const Average input = Region(frame, 1120, 380, 60, 10);  // the light input field
    EXPECT_GT(input.r + input.g + input.b, 600);
}

TEST_F(Gallery, DialogPopsUpOverTheScreenAndCloses) {
    Run(0.2f);
    const Average before = Region(Frame("gallery_before.png"), 40, 640, 200, 40);
    Tap({1060, 60});  // OPEN DIALOG
    Run(0.1f);
    EXPECT_FALSE(world->Find("CanvasDialog"));  // the click bounce comes first
    Run(0.6f);
    ASSERT_TRUE(world->Find("CanvasDialog"));
    const PixelBuffer open = Frame("gallery_dialog.png");
    const Average dimmed = Region(open, 40, 640, 200, 40);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (before.r + before.g + before.b) * 0.5f);
    const Average closeButton = Region(open, 560, 468, 40, 10);  // red CLOSE under the panel text
    EXPECT_GT(closeButton.r, closeButton.g + 50);

    Tap({1060, 146});  // under the dimmer: the disabled button of the screen is not reached
    Tap({640, 460});   // CLOSE
    Run(0.8f);
    EXPECT_FALSE(world->Find("CanvasDialog"));
    const Average after = Region(Frame("gallery_after.png"), 40, 640, 200, 40);
    EXPECT_NEAR(after.r + after.g + after.b, before.r + before.g + before.b, 3);
}
