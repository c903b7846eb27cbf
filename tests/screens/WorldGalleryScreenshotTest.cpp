// The world gallery run headless through the frame loop: each sky in turn, not blank and
// each in its own colours, the player's lane of asphalt ahead of the car, the gun firing and
// killing, effects that come and go, and the music playing. Frames are written to the build
// folder for a look ("world_gallery_<sky>.png").

#include "app/AllComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "presentation/AudioManager.h"
#include "presentation/world/ChaseViewPainter.h"
#include "screens/WorldGallery/WorldGalleryDirector.h"
#include "screens/WorldGallery/WorldGalleryScene.h"
#include "support/HeadlessScreen.h"
#include "support/PixelRegion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The region's average colour on [0, 1].
Rgb Region(const PixelBuffer& p, int x0, int y0, int w, int h) {
    const testing_support::RegionAverage a = testing_support::Region(p, x0, y0, w, h);
    return {a.r / 255.0f, a.g / 255.0f, a.b / 255.0f};
}

float Distance(const Rgb& a, const Rgb& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

TEST(WorldGallery, ShowsEverySkyWithTheRoadTheFightAndTheMusic) {
    testing_support::HeadlessScreen screen;
    ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
    World& world = screen.GetWorld();
    Display* display = &screen.GetDisplay();
    Frontend& frontend = screen.GetFrontend();
    RegisterAllComponents();
    RegisterWorldGalleryScene(world.Scenes());
    world.LoadSceneNow(WORLD_GALLERY_SCENE_NAME);

    auto* director = world.FindObjectOfType<WorldGalleryDirector>();
    auto* painter = world.FindObjectOfType<ChaseViewPainter>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(painter, nullptr);
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) screen.NextFrame();
    };
    Rgb skies[3];
    const char* names[3] = {"sunset", "night", "rain"};
    for (int i = 0; i < 3; ++i) {
        // Into the middle of this sky's turn.
        run(i == 0 ? WorldGalleryDirector::SKY_SECONDS / 2 : WorldGalleryDirector::SKY_SECONDS);
        EXPECT_EQ(static_cast<int>(director->CurrentSky()), i);
        frontend.DrawFrame(world, display->GetRenderer());
        const PixelBuffer frame = display->GetRenderer().ReadPixels();
        frame.SavePng(std::string("world_gallery_") + names[i] + ".png");
        skies[i] = Region(frame, 0, 0, 1280, 60);
        // The player's lane between the car and the horizon: dark asphalt, not sky.
        const Rgb lane = Region(frame, 600, 400, 30, 30);
        EXPECT_LT(lane.r + lane.g + lane.b, 1.2f) << names[i];
        // And the yellow centre line beside it, where the lanes part.
        int yellow = 0;
        for (int y = 420; y < 480; ++y)
            for (int x = 640; x < 820; ++x) {
                const Pixel& p = frame.At(x, y);
                if (p.r > p.b + 60 && p.g > p.b + 30) ++yellow;
            }
        EXPECT_GT(yellow, 100) << names[i] << ": the centre line";
        EXPECT_EQ(director->ZombieCount(), WorldGalleryDirector::ZOMBIES);
        EXPECT_EQ(director->VehicleCount(), 2);
    }
    EXPECT_GT(Distance(skies[0], skies[1]), 0.2f);
    EXPECT_GT(Distance(skies[1], skies[2]), 0.1f);
    EXPECT_GT(Distance(skies[0], skies[2]), 0.2f);
    EXPECT_NE(painter->View().Rain(), nullptr) << "rain falls under the rain sky";
    EXPECT_GT(director->ShotsFired(), 50);
    EXPECT_GT(director->Kills(), 0);
    EXPECT_GT(director->LiveEffects(), 0);
    // Stopped effects are destroyed by the director, so the world does not fill up.
    EXPECT_LT(world.ObjectCount(), 200u);
    AudioManager* audio = AudioManager::In(world);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetCurrentBGMType(), BGMType::Race);
    EXPECT_TRUE(audio->audioSourceBGM && audio->audioSourceBGM->IsPlaying());
}

}  // namespace
