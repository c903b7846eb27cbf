// The race scene from its start to its saved result, driven through the race canvas's
// own buttons.
#include "race/RaceSceneFixture.h"

#include "progression/StageProgress.h"

namespace {

using testing_support::RaceSceneFixture;

TEST_F(RaceSceneFixture, PerfectDriverOnTheFirstStageRacesToItsSavedResult) {
    AddDriver(RaceDriver::Skill::PERFECT);
    StartRace();
    EXPECT_EQ(race->Mode(), RaceMode::RACE_PREPARE);
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::COUNT_DOWN; }, 8.0f));
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 4.0f));
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACE_FINISH; }, 60.0f));
    const RaceResult result = *race->Result();
    EXPECT_GT(driver->ShiftPresses(), 2);
    EXPECT_TRUE(result.IsDonePerfectShift);
    EXPECT_EQ(race->Player()->LastShiftTiming(), ShiftChangeTiming::PERFECT);
    EXPECT_NEAR(result.GoalTime, race->Player()->RaceTimeSec, 1e-6f);
    EXPECT_TRUE(result.IsGoalTimeNewRecord);

    // The record is in the save store at once: a fresh read of the catalogue sees it.
    StageInfoListManager reread{std::string(CO::FILE_PATH_STAGE_LIST)};
    reread.LoadStageInfo();
    const StageProgress& saved = reread.GetLastSelectStageInfo().GetStageProgress(Difficulty::EASY);
    EXPECT_FLOAT_EQ(saved.BestGoalTime, result.GoalTime);
    EXPECT_EQ(saved.IsDoneStageClear, result.IsDoneStageClear);
    EXPECT_EQ(saved.IsDonePerfectShift, result.IsDoneStageClear);

    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACE_RESULT; }, 6.0f));
    ASSERT_TRUE(RunUntil([&] { return topSceneRequests > 0; }, 6.0f));
    std::printf("perfect race: %.3f s, %s, %d shifts, %d shots\n", result.GoalTime,
                result.IsDoneStageClear ? "won" : "lost", driver->ShiftPresses(), driver->FirePresses());
}

}  // namespace
