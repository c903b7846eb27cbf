// The camera past the finish line: every frame from the line to the result, the player's car is
// on screen and close enough to see, and so is the rival whenever it is near the car, in a
// close win (the rival coming up behind) and a close loss (the rival rolling on ahead).
#include "race/RaceSceneFixture.h"

#include "engine/render3d/Camera3D.h"
#include "presentation/world/ChaseCamera.h"
#include "race/CameraFollow.h"

#include <optional>

namespace {

constexpr float MAX_CAR_DEPTH_M = 60.0f;  // further down the road a car is a speck

class FinishCameraTest : public testing_support::RaceSceneFixture {
protected:
    // Where the camera shows a point: none when it is behind the camera or off the screen.
    std::optional<engine::ProjectedPoint> OnScreen(const engine::Vector3& point) {
        engine::Camera3D lens;
        FindAnywhere(world, "Main Camera")->GetComponent<ChaseCamera>()->ApplyTo(lens);
        const std::optional<engine::ProjectedPoint> p = lens.Project(point);
        if (!p || p->screen.x < 0 || p->screen.x > lens.viewportSize.x || p->screen.y < 0 || p->screen.y > lens.viewportSize.y)
            return std::nullopt;
        return p;
    }
};

TEST_F(FinishCameraTest, TheCarAndANearRivalStayInViewFromTheLineToTheResult) {
    struct Case {
        RaceDriver::Skill skill;
        bool won;
    };
    for (const Case c : {Case{RaceDriver::Skill::PERFECT, true}, Case{RaceDriver::Skill::LATE, false}}) {
        AddDriver(c.skill);
        StartRace();
        ASSERT_TRUE(RunUntil([&] { return race->ResultRecorded(); }, 60.0f));
        ASSERT_EQ(race->Result()->IsDoneStageClear, c.won);
        PlayerVehicleController* player = race->Player();
        EnemyVehicleController* rival = race->Enemy();
        int rivalNearFrames = 0;
        for (float t = 0.0f; t < 8.0f; t += FRAME) {
            Frame();
            const engine::Vector3 car = player->GetTransform().Position();
            const std::optional<engine::ProjectedPoint> seen = OnScreen(car);
            ASSERT_TRUE(seen) << "won " << c.won << ": the car is off screen " << t << " s after the line";
            EXPECT_LE(seen->depth, MAX_CAR_DEPTH_M) << "won " << c.won << ", " << t << " s after the line";
            const engine::Vector3 other = rival->GetTransform().Position();
            // Time to ease across once the rival comes near; from then on it stays in view.
            if (std::fabs(other.z - car.z) <= CameraFollow::RIVAL_NEAR_M && t > 1.0f) {
                ++rivalNearFrames;
                EXPECT_TRUE(OnScreen(other)) << "won " << c.won << ": the rival " << car.z - other.z
                                             << " m behind is off screen " << t << " s after the line";
            }
        }
        EXPECT_GT(rivalNearFrames, 0) << "won " << c.won << ": a close race keeps the rival near for a while";
    }
}

}  // namespace
