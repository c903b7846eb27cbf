// The ghost: a race on a stage and difficulty with a best run shows that run as a see-through
// car beside the player, worked out before the count-down is over, where the run's car was at
// the player's race time; it is only a look (no body, no collider, no gun) and the race with
// it comes out exactly as without it. A run from elsewhere is raced when it is of this race.
#include "race/RaceSceneFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/GameRandom.h"
#include "presentation/world/VehicleModel.h"
#include "race/RaceGhost.h"
#include "race/RunRecording.h"

#include <cstring>

namespace {

using testing_support::RaceSceneFixture;

class RaceGhostTest : public RaceSceneFixture {
protected:
    // A race to its saved result with the driver; the run it wrote down.
    runfile::Run Race(RaceDriver::Skill skill, std::uint32_t seed = 5) {
        engine::GameRandom::Seed(seed);
        AddDriver(skill);
        StartRace();
        EXPECT_TRUE(RunUntil([&] { return race->ResultRecorded(); }, 90.0f));
        const RunRecording* recording = world.FindObjectOfType<RunRecording>();
        return recording && recording->RecordedRun() ? *recording->RecordedRun() : runfile::Run{};
    }
    RaceGhost* Ghost() { return world.FindObjectOfType<RaceGhost>(); }
};

TEST_F(RaceGhostTest, TheBestRunRacesBesideThePlayerAsALookThatChangesNothing) {
    showGhost = true;
    const runfile::Run best = Race(RaceDriver::Skill::PERFECT);  // the first finish: the best
    ASSERT_FALSE(best.steps.empty());
    EXPECT_EQ(Ghost(), nullptr) << "no best run yet, no ghost";

    // The next race shows it; its whole run is known before the count-down has ended.
    engine::GameRandom::Seed(9);
    AddDriver(RaceDriver::Skill::LATE);
    StartRace();
    RaceGhost* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 15.0f));
    EXPECT_TRUE(ghost->PosesReady());
    ASSERT_TRUE(ghost->RunTime());
    std::uint32_t a = 0, b = 0;
    const float ghostTime = *ghost->RunTime();
    std::memcpy(&a, &ghostTime, 4);
    std::memcpy(&b, &best.claimedTimeSec, 4);
    EXPECT_EQ(a, b) << "the ghost is the best run, replayed to its own time";
    engine::GameObject* car = ghost->Car();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(car->GetComponent<engine::Collider>(), nullptr);
    ASSERT_NE(car->GetComponent<VehicleModel>(), nullptr);
    EXPECT_LT(car->GetComponent<VehicleModel>()->Tint.a, 1.0f) << "see-through";

    // Ten seconds in, the perfect run's car is ahead of the late shifter, in the same lane.
    ASSERT_TRUE(RunUntil([&] { return race->Player()->RaceTimeSec >= 10.0f; }, 15.0f));
    const engine::Vector3 ghostAt = car->GetTransform().Position();
    const engine::Vector3 playerAt = race->Player()->GetTransform().Position();
    EXPECT_GT(ghostAt.z, playerAt.z + 5.0f);
    EXPECT_NEAR(ghostAt.x, playerAt.x, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return race->ResultRecorded(); }, 90.0f));
    const runfile::Run withGhost = *world.FindObjectOfType<RunRecording>()->RecordedRun();

    // The same race without the ghost comes out the same, bit for bit.
    showGhost = false;
    const runfile::Run without = Race(RaceDriver::Skill::LATE, 9);
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(without, withGhost);
}

TEST_F(RaceGhostTest, ARunFromElsewhereIsRacedWhenItIsOfThisRace) {
    const runfile::Run best = Race(RaceDriver::Skill::PERFECT);  // the player's own best
    ASSERT_FALSE(best.steps.empty());
    // A slower run of the same race from elsewhere (a board's), and one of another stage.
    testing_support::TempDir dir("ghost");
    const runfile::Run board = Race(RaceDriver::Skill::GOOD, 3);
    ASSERT_GT(board.claimedTimeSec, best.claimedTimeSec);
    ASSERT_EQ(runfile::Save(dir / "board.run", board), "");
    runfile::Run otherStage = board;
    otherStage.stageID = "S_002";
    ASSERT_EQ(runfile::Save(dir / "other.run", otherStage), "");

    showGhost = true;
    struct Case {
        const char* name;
        std::filesystem::path file;
        float expectedTime;  // the ghost's run time
    };
    for (const Case& c : {Case{"a board's run", dir / "board.run", board.claimedTimeSec},
                          Case{"a run of another stage: the player's own best", dir / "other.run", best.claimedTimeSec},
                          Case{"a missing file: the player's own best", dir / "none.run", best.claimedTimeSec}}) {
        ghostRunFile = c.file;
        AddDriver(RaceDriver::Skill::LATE);
        StartRace();
        ASSERT_NE(Ghost(), nullptr) << c.name;
        ASSERT_TRUE(RunUntil([&] { return Ghost()->PosesReady(); }, 12.0f)) << c.name;
        ASSERT_TRUE(Ghost()->RunTime()) << c.name;
        EXPECT_FLOAT_EQ(*Ghost()->RunTime(), c.expectedTime) << c.name;
    }
}

}  // namespace
