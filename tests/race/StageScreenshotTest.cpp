// The race's stage as the player sees it a few seconds into the race, drawn headless: the
// field's scenery with the stage's zombie layout coming down both lanes, and a heavy round
// striking the first zombie in the player's lane. The pictures land in build/screenshots/ for people to
// look at; the checks here ask only that the zombies are where the camera shows them and
// that the hit left its marks.

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Display.h"
#include "engine/scene/World.h"
#include "core/CO.h"
#include "presentation/world/ChaseCamera.h"
#include "presentation/world/ChaseViewPainter.h"
#include "progression/StageInfoListManager.h"
#include "race/StageBuilder.h"
#include "race/TargetZombieManager.h"
#include "race/ZombieController.h"
#include "support/StageWorld.h"
#include "vehiclephysics/components/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using engine::Vector3;

// Sets up a headless display, a chase camera and two parked cars, then has the StageBuilder fill
// the track around them. Shot paints the view, saves it as a PNG and hands back the same pixels
// for checking. To find where a zombie should appear, the tests project its world position through
// the painter's camera. Pictures taken before and after a hit can be compared because neither
// camera nor cars move in between.
class StageScreenshotTest : public testing_support::StageWorld {
protected:
    static constexpr float CARS_Z = 45.0f;  // m down the track: the crowd close ahead

    void SetUp() override {
        engine::DisplaySettings settings;
        settings.headless = true;
        std::string error;
        display = engine::Display::Open(settings, &error);
        // A fatal failure in SetUp keeps the test body from running, so no test paints on a null
        // display.
        ASSERT_NE(display, nullptr) << error;
        camera = &world.CreateGameObject("Main Camera").AddComponent<ChaseCamera>();
        camera->Follow({CO::CENTER_LINE_OF_ROAD_POS_X - 1.5f, 0.0f, CARS_Z});
        painter = &world.CreateGameObject("ChaseView").AddComponent<ChaseViewPainter>();
        builder = &world.CreateGameObject("StageBuilder").AddComponent<StageBuilder>();
        for (const auto& [id, x] : {std::pair{"Vehicle_FamilyCar", 14.0f}, std::pair{"Enemy_Hatchback", 21.2f}}) {
            engine::GameObject* car = world.Instantiate(std::string("Prefabs/Vehicles/") + id, {x, 0.0f, CARS_Z});
            ASSERT_NE(car, nullptr);
            // With the controller off and the body kinematic, neither the drive nor gravity moves
            // the car, and it stays at CARS_Z in every picture.
            car->GetComponent<vp::VehicleController>()->SetEnabled(false);
            car->GetComponent<engine::Rigidbody>()->isKinematic = true;
        }
    }
    void TearDown() override {
        // The display is a member of this class and is gone before the world in the base class.
        // Clearing the world here, with a frame to carry it out, lets the scene's objects go while
        // the display is still open.
        for (engine::Transform* root : world.Roots()) world.Destroy(root->GetGameObject());
        Frame();
    }

    engine::PixelBuffer Shot(const std::string& name) {
        painter->Paint(display->GetRenderer());
        engine::PixelBuffer pixels = display->GetRenderer().ReadPixels();
        // Relative to the working directory; a folder that is already there is no error.
        std::filesystem::create_directories("screenshots");
        pixels.SavePng(std::filesystem::path("screenshots") / name);
        return pixels;
    }
    // Mean brightness of a square around a world point, from 0 for black to 1 for white: 765 is
    // three channels of 255. With half = 6 the square is 13 by 13 pixels. Returns -1 if the point
    // cannot be projected or the whole square lies off the picture.
    float Brightness(const engine::PixelBuffer& p, const Vector3& at, int half) {
        const auto projected = painter->View().camera.Project(at);
        if (!projected) return -1.0f;
        float sum = 0;
        int n = 0;
        for (int y = static_cast<int>(projected->screen.y) - half; y <= static_cast<int>(projected->screen.y) + half; ++y)
            for (int x = static_cast<int>(projected->screen.x) - half; x <= static_cast<int>(projected->screen.x) + half; ++x) {
                // Pixels beyond the edge are left out of both sum and count, so a square cut by
                // the border still gives a true mean.
                if (x < 0 || y < 0 || x >= p.Width() || y >= p.Height()) continue;
                sum += p.At(x, y).r + p.At(x, y).g + p.At(x, y).b;
                ++n;
            }
        return n ? sum / n / 765.0f : -1.0f;
    }

    std::unique_ptr<engine::Display> display;
    ChaseCamera* camera = nullptr;
    ChaseViewPainter* painter = nullptr;
    StageBuilder* builder = nullptr;
    StageInfoListManager stages{std::string(CO::FILE_PATH_STAGE_LIST)};
};

TEST_F(StageScreenshotTest, TheFirstStageWithItsCrowdAndAZombieHit) {
    stages.LastSelectStageID = "S_001";
    stages.GetLastSelectStageInfo().LastSelectDifficulty = Difficulty::HARD;
    builder->BuildSelectedStage(stages, false);
    Frame();
    // Made only after the stage is built, since it finds its zombies in the world it is given.
    const TargetZombieManager player(world, true);
    ZombieController* first = player.GetTarget(0.0f);
    ASSERT_NE(first, nullptr);
    // Kept as a copy because the zombie is destroyed before the second picture is measured.
    const Vector3 firstAt = first->GetTransform().Position();

    const engine::PixelBuffer stage = Shot("stage_S_001_HARD.png");
    // The bar over the first zombie's head is drawn unfogged in bright green on the dusk.
    const auto bar = painter->View().camera.Project(firstAt + Vector3{0.0f, 2.12f, 0.0f});
    ASSERT_TRUE(bar.has_value());
    const engine::Pixel& barPixel = stage.At(static_cast<int>(bar->screen.x), static_cast<int>(bar->screen.y));
    // Compares the channels instead of asking for an exact colour, so small changes in shade do
    // not break the test.
    EXPECT_GT(barPixel.g, barPixel.r) << "a full, green hit-point bar";

    // The hit destroys the zombie and leaves the plain pointer dangling; the handle turns empty
    // instead, which also ends the loop below early.
    const engine::Handle<ZombieController> target(first);
    // Starts 0.6 m ahead of the parked car and aims 1 m above the zombie's feet, with damage high
    // enough to kill in one hit.
    FireBullet("Bullet_Heavy", {14.0f, 1.75f, CARS_Z + 0.6f}, firstAt + Vector3{0.0f, 1.0f, 0.0f}, 500.0f);
    for (int i = 0; i < 60 && target; ++i) Frame();
    ASSERT_FALSE(target) << "the heavy round killed the zombie it was aimed at";
    // Gives the burst a moment to spread before the picture, but not enough to fade.
    RunFor(0.1f);
    const engine::PixelBuffer hit = Shot("stage_zombie_hit.png");
    EXPECT_GT(CountNamed("FX_Explosion_Body_01"), 0);
    EXPECT_EQ(CountNamed("Blast_Heavy"), 1);
    // The burst may be lighter or darker than what it covers, so only the size of the change
    // counts: 0.02 is about 15 of 765.
    EXPECT_GT(std::fabs(Brightness(hit, firstAt + Vector3{0, 1, 0}, 6) - Brightness(stage, firstAt + Vector3{0, 1, 0}, 6)),
              0.02f)
        << "the burst shows where the zombie stood";
}

TEST_F(StageScreenshotTest, TheTutorialsZombiesWaitUnderTheirArrows) {
    builder->BuildSelectedStage(stages, true);
    // Moves the camera alone to where the tutorial's fire prompt comes; the parked cars stay
    // behind at CARS_Z.
    camera->Follow({14.0f, 0.0f, CO::TUTORIAL_ZOMBIE_ATTACK_POS_Z});
    RunFor(0.3f);
    Shot("stage_tutorial_prompt.png");
    const TargetZombieManager player(world, true);
    ZombieController* first = player.GetTarget(0.0f);
    ASSERT_NE(first, nullptr);
    // Stricter than zero or more: the cursor has to be visible after the 0.3 s run above, so that
    // time is part of the check.
    EXPECT_GT(first->CursorAlpha(), 0.0f);
}

}  // namespace
