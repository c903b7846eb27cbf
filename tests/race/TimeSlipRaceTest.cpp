// The time slip measured by a real race (S_001 NORMAL, the family car, the built-in perfect
// driver, which runs into one zombie): held against what the test itself watches frame by
// frame — the start is the one judged at GO, the time at the line is the race's time, the 200 m split falls between the frames
// either side of it, the up-shifts are the gearbox's, the zombies shot and touched are those
// that died on the player's side, and the rival's time is its crossing.
#include "race/RaceSceneFixture.h"

#include "core/CO.h"
#include "race/ZombieController.h"
#include "vehiclephysics/components/VehicleController.h"

#include <vector>

namespace {

// The zombies on the player's side that die, told apart as the frame they die in ends (they
// leave the scene at its safe point).
class ZombieDeaths : public engine::Component {
public:
    int shot = 0, runOver = 0;
    void Start() override {
        for (ZombieController* z : GetWorld().FindObjectsOfType<ZombieController>())
            if (z->GetTransform().Position().x < CO::CENTER_LINE_OF_ROAD_POS_X) watched.emplace_back(z);
    }
    void LateUpdate() override {
        std::erase_if(watched, [this](const engine::Handle<ZombieController>& h) {
            if (!h) return true;
            if (!h->IsDead()) return false;
            ++(h->WasRunOver() ? runOver : shot);
            return true;
        });
    }

private:
    std::vector<engine::Handle<ZombieController>> watched;
};

class TimeSlipRaceTest : public testing_support::RaceSceneFixture {};

TEST_F(TimeSlipRaceTest, TheSlipIsWhatTheRaceDid) {
    stages->LastSelectStageID = "S_001";
    Stage().LastSelectDifficulty = Difficulty::NORMAL;
    AddDriver(RaceDriver::Skill::PERFECT);
    StartRace();
    PlayerVehicleController* player = race->Player();
    ZombieDeaths& deaths = world.CreateGameObject("ZombieDeaths").AddComponent<ZombieDeaths>();
    struct Seen {
        float sec, z;
    };
    std::vector<Seen> frames;
    const float startZ = player->GetTransform().Position().z;
    int upShifts = 0, gear = 0;
    float rpmAtGo = -1.0f;
    for (float t = 0.0f; t < 60.0f && !race->ResultRecorded(); t += FRAME) {
        const bool waiting = player->VehicleRunningMode() != VehicleRunningMode::DURING;
        const float rpm = player->Physics() ? player->Physics()->EngineRPM() : 0.0f;
        Frame();
        if (waiting && player->VehicleRunningMode() == VehicleRunningMode::DURING) rpmAtGo = rpm;
        if (player->VehicleRunningMode() == VehicleRunningMode::DURING)
            frames.push_back({player->RaceTimeSec, player->GetTransform().Position().z});
        if (player->GearPos() > gear && gear >= 1) ++upShifts;
        gear = player->GearPos();
    }
    ASSERT_TRUE(race->ResultRecorded());
    const RaceResult& result = *race->Result();
    const TimeSlip& slip = result.Slip;
    ASSERT_TRUE(slip.Finished);
    EXPECT_EQ(slip.FinishSec, result.GoalTime);
    EXPECT_FLOAT_EQ(slip.CourseLengthM, race->FinishLineZ() - startZ);

    // The nose's 200 m, as the slip measures back from the line the car met.
    const float lineZ = player->GetTransform().Position().z;  // the car has not moved since: this frame
    ASSERT_TRUE(slip.LongSplitSec);
    const float markZ = lineZ - (slip.CourseLengthM - TimeSlip::LONG_SPLIT_M);
    const auto after = std::find_if(frames.begin(), frames.end(), [&](const Seen& f) { return f.z >= markZ; });
    ASSERT_TRUE(after != frames.begin() && after != frames.end());
    EXPECT_GE(*slip.LongSplitSec, (after - 1)->sec - engine::Clock::DEFAULT_FIXED_DELTA);
    EXPECT_LE(*slip.LongSplitSec, after->sec);
    EXPECT_LT(*slip.ShortSplitSec, *slip.LongSplitSec);
    EXPECT_LT(*slip.LongSplitSec, slip.FinishSec);
    EXPECT_LE(*slip.TrapSpeedMps, slip.TopSpeedMps);

    // The driver waits at the line at idle: a bog, at the revs the engine had as GO came.
    EXPECT_EQ(slip.Launch, std::optional<LaunchTiming>(LaunchTiming::BOG));
    EXPECT_EQ(slip.Launch, player->LaunchResult());
    ASSERT_GT(rpmAtGo, 0.0f);
    EXPECT_NEAR(slip.LaunchRPM, rpmAtGo, 50.0f);

    EXPECT_EQ(static_cast<int>(slip.UpShifts.size()), upShifts);
    for (std::size_t i = 1; i < slip.UpShifts.size(); ++i)
        EXPECT_GE(slip.UpShifts[i].FromGear, 1) << "the start out of neutral is no up-shift";
    EXPECT_EQ(slip.ZombiesShot, deaths.shot);
    EXPECT_GT(slip.ZombiesShot, 0);
    EXPECT_EQ(slip.ZombiesTouched, deaths.runOver);
    EXPECT_GE(slip.ZombiesTouched, 1) << "NORMAL's layout puts one zombie in the family car's way";
    EXPECT_FALSE(result.IsDoneDefeatZombie);

    // The rival crosses later or earlier; its time is its own race time then.
    EnemyVehicleController* rival = race->Enemy();
    ASSERT_TRUE(RunUntil([&] { return rival->VehicleRunningMode() == VehicleRunningMode::AFTER; }, 30.0f));
    ASSERT_TRUE(slip.RivalSec);
    EXPECT_FALSE(slip.RivalEstimated);
    EXPECT_EQ(*slip.RivalSec, rival->RaceTimeSec);
    EXPECT_EQ(slip.MarginMs().value() < 0, result.IsDoneStageClear);
}

}  // namespace
