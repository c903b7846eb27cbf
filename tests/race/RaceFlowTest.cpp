// The race scene from its start to its saved result, driven through the race canvas's
// own buttons.
#include "race/RaceSceneFixture.h"

#include "core/MarroUtil.h"
#include "engine/ui/Text.h"
#include "vehiclephysics/components/VehicleController.h"
#include "progression/StageProgress.h"

#include <stdexcept>

#include "engine/scene/WallClock.h"
#include "engine/util/GameRandom.h"

#include <vector>

namespace {

using testing_support::RaceSceneFixture;

// Loads the whole race scene through RaceSceneFixture and steps it in frames of 1/60 s, waiting
// with RunUntil for the mode each test needs. A race passes from RACE_PREPARE through COUNT_DOWN
// and RACING to RACE_FINISH and RACE_RESULT. The full race is driven by the built-in driver, while
// shorter tests call the finish-line methods themselves once the mode is RACING. What was saved is
// checked through a second StageInfoListManager that loads from the store.
TEST_F(RaceSceneFixture, PerfectDriverOnTheFirstStageRacesToItsSavedResult) {
    // Has to come before StartRace: it only sets the afterBuild hook, which creates the driver
    // while the scene is being built. Until then the driver pointer is null.
    AddDriver(RaceDriver::Skill::PERFECT);
    StartRace();
    EXPECT_EQ(race->Mode(), RaceMode::RACE_PREPARE);
    // The limits are game time on the manual clock, so 8 s means about 480 frames at most, however
    // long they take to compute.
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::COUNT_DOWN; }, 8.0f));
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 4.0f));
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACE_FINISH; }, 60.0f));
    // A copy, so the values compared below stay those of the finish while later frames run on.
    const RaceResult result = *race->Result();
    EXPECT_GT(driver->ShiftPresses(), 2);
    EXPECT_TRUE(result.IsDonePerfectShift);
    EXPECT_EQ(race->Player()->LastShiftTiming(), ShiftChangeTiming::PERFECT);
    EXPECT_NEAR(result.GoalTime, race->Player()->RaceTimeSec, 1e-6f);
    EXPECT_TRUE(result.IsGoalTimeNewRecord);

    // The record is in the save store at once: a fresh read of the catalogue sees it.
    StageInfoListManager reread{std::string(CO::FILE_PATH_STAGE_LIST)};
    // The fixture's own stages object would show the new time even if it had never been written,
    // so a second manager has to load it.
    reread.LoadStageInfo();
    const StageProgress& saved = reread.GetLastSelectStageInfo().GetStageProgress(Difficulty::EASY);
    EXPECT_FLOAT_EQ(saved.BestGoalTime, result.GoalTime);
    EXPECT_EQ(saved.IsDoneStageClear, result.IsDoneStageClear);
    EXPECT_EQ(saved.IsDonePerfectShift, result.IsDoneStageClear);

    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACE_RESULT; }, 6.0f));
    // The hook only counts the request and loads no other scene, so the race objects are still
    // there for the summary below.
    ASSERT_TRUE(RunUntil([&] { return topSceneRequests > 0; }, 6.0f));
    // Printed for people to read. Winning is not asserted, only that the saved result agrees with
    // the race's.
    std::printf("perfect race: finish at %.0f m, %zu zombies left, %.3f s, %s, %d shifts, %d shots\n", race->FinishLineZ(), world.FindGameObjectsWithTag("Zombie").size(), result.GoalTime,
                result.IsDoneStageClear ? "won" : "lost", driver->ShiftPresses(), driver->FirePresses());
}

}  // namespace

namespace {

using testing_support::RaceSceneFixture;

TEST_F(RaceSceneFixture, EnteringTheCurrentModeAgainIsAnError) {
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::COUNT_DOWN; }, 8.0f));
    EXPECT_THROW(
        {
            try {
                // The message is checked in the inner catch, then the exception is thrown on so
                // that EXPECT_THROW can check its type.
                race->RaceProcess(RaceMode::COUNT_DOWN);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Invalid RaceMode");
                throw;
            }
        },
        std::logic_error);
}

// Both cars reach the line in the same frame: whichever contact is handled first decides.
TEST_F(RaceSceneFixture, ATieGoesToTheFirstContactHandled) {
    // The lost race comes first because both rounds share one stage progress, which must still
    // read as not cleared after it. StartRace loads the scene anew and refreshes the race pointer
    // for each round.
    for (bool opponentFirst : {true, false}) {
        SCOPED_TRACE(opponentFirst);
        StartRace();
        ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 12.0f));
        // No frame runs between the two calls, which is what makes this a tie; only their order
        // differs between the rounds.
        if (opponentFirst) race->EnemyVehicleOverFinishLine();
        race->PlayerVehicleOverFinishLine();
        if (!opponentFirst) race->EnemyVehicleOverFinishLine();
        Frame();
        ASSERT_EQ(race->Mode(), RaceMode::RACE_FINISH);
        EXPECT_EQ(race->Result()->IsDoneStageClear, !opponentFirst);
        EXPECT_EQ(Stage().GetStageProgress(Difficulty::EASY).IsDoneStageClear, !opponentFirst);
    }
}

TEST_F(RaceSceneFixture, TheOpponentCrossingFirstDoesNotEndTheRace) {
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 12.0f));
    race->EnemyVehicleOverFinishLine();
    Frame();
    EXPECT_EQ(race->Mode(), RaceMode::RACING);
    EXPECT_EQ(race->Enemy()->VehicleRunningMode(), VehicleRunningMode::AFTER);
    const float opponentTime = race->Enemy()->RaceTimeSec;
    // Half a second more of racing, enough for the player's clock to move past the opponent's
    // stopped one.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(race->Enemy()->RaceTimeSec, opponentTime) << "the opponent's time stops at its line";
    EXPECT_GT(race->Player()->RaceTimeSec, opponentTime);
}

TEST_F(RaceSceneFixture, PausingDuringTheCountDownRecordsNothing) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        topSceneRequests = 0;
        StartRace();
        ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::COUNT_DOWN; }, 8.0f));
        if (byKey) {
            frontend.Inject(engine::InputEvent::KeyPress(engine::Key::Escape));
            Frame();
        } else {
            Tap("ButtonPause");
        }
        EXPECT_TRUE(race->IsPaused()) << "the pause dialog is open";
        Tap("ButtonLeave");
        EXPECT_EQ(topSceneRequests, 1);
        EXPECT_FALSE(race->ResultRecorded());
    }
    StageInfoListManager reread{std::string(CO::FILE_PATH_STAGE_LIST)};
    reread.LoadStageInfo();
    EXPECT_FLOAT_EQ(reread.GetLastSelectStageInfo().GetStageProgress(Difficulty::EASY).BestGoalTime, CO::NO_CORCE_RECORD_TIME);
}

TEST_F(RaceSceneFixture, RaceTimeRunsOnlyWhileRacingAndStopsAtTheLine) {
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 12.0f));
    // 0.05 s is three frames, so time spent in the prepare and count-down modes would show up
    // here.
    EXPECT_LT(race->Player()->RaceTimeSec, 0.05f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(race->Player()->RaceTimeSec, 1.0f, 0.05f);
    race->PlayerVehicleOverFinishLine();
    // Read before another frame runs, so it is the time at the moment of crossing that must
    // survive the next 60 frames.
    const float atLine = race->Player()->RaceTimeSec;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(race->Player()->RaceTimeSec, atLine);
    engine::GameObject* text = FindAnywhere(world, "TextRaceTime");
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, MarroUtil::ConvertSecToRaceTimeFormat(atLine));
}

}  // namespace

namespace {

using testing_support::RaceSceneFixture;

// On a desktop the race's buttons answer keys: W or Up shifts up, S or Down shifts down,
// as a finger on the buttons would.
TEST_F(RaceSceneFixture, KeysShiftLikeTheButtons) {
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 12.0f));
    // The race shifts into first gear by itself at the start; a key pressed before that is done
    // would make the gears expected below wrong.
    ASSERT_TRUE(RunUntil([&] { return race->Player()->GearPos() == 1; }, 2.0f));
    auto press = [&](engine::Key key) {
        frontend.Inject(engine::InputEvent::KeyPress(key));
        Frame();
        frontend.Inject(engine::InputEvent::KeyRelease(key));
        // Waits for the gearbox so that the next key does not arrive in the middle of a shift. The
        // result is not checked here, since a shift that failed shows in the gear expected after
        // it.
        RunUntil([&] { return !race->Player()->Physics()->GetVehicle()->GetTransmission().IsShifting(); }, 1.0f);
        // RunUntil runs no frame if the shift is already over, so this one makes sure the key's
        // release is handled before the next press.
        Frame();
    };
    press(engine::Key::W);
    EXPECT_EQ(race->Player()->GearPos(), 2);
    press(engine::Key::Up);
    EXPECT_EQ(race->Player()->GearPos(), 3);
    press(engine::Key::S);
    EXPECT_EQ(race->Player()->GearPos(), 2);
    // The gears went 1, 2, 3, 2: two up-shifts by key count, but neither the race's own shift into
    // first nor the way back down.
    EXPECT_EQ(race->Player()->JudgedShiftCount(), 2) << "only the up-shifts are judged";
}

}  // namespace

namespace {

using testing_support::RaceSceneFixture;

// A race is played again from its frames: the gun's shot interval and the zombie brake count
// the real time of the frames, so what the device's clock says in between (a slow frame's
// work, a clock that stands still) changes nothing. Here the device's clock stands still
// for the whole race; the gun still reloads once an interval of frames and fires.
TEST_F(RaceSceneFixture, TheGunCountsTheFramesNotTheDevicesClock) {
    AddDriver(RaceDriver::Skill::PERFECT);
    StartRace();
    engine::ManualClock standingStill;
    world.SetWallClock(&standingStill);
    const bool finished = RunUntil([&] { return race->Mode() == RaceMode::RACE_FINISH; }, 70.0f);
    world.SetWallClock(nullptr);  // the clock standing still goes before the world
    ASSERT_TRUE(finished);
    const float interval = race->Player()->Vehicle()->GetVehicleParameter(VehicleParameterType::ATTACK_SPEED).AttackIntervalSec();
    const int mostShots = static_cast<int>(race->Player()->RaceTimeSec / interval) + 2;
    EXPECT_GE(driver->FirePresses(), 3);
    EXPECT_LE(driver->FirePresses(), mostShots) << "a press only once the gun has reloaded";
}

}  // namespace

namespace {

using testing_support::RaceSceneFixture;

// Two races one after the other in one world, with the same seed and the same frames, finish
// in the same time: nothing the first race (or the menu before it) leaves behind shifts the
// second one's physics. A race recorded after the menu then replays in a fresh process.
TEST_F(RaceSceneFixture, TheSameRaceTwiceInOneWorldFinishesTheSame) {
    AddDriver(RaceDriver::Skill::PERFECT);
    std::vector<float> times;
    std::vector<float> finalZ;
    for (int race_ = 0; race_ < 2; ++race_) {
        engine::GameRandom::Seed(7);
        StartRace();
        ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACE_FINISH; }, 70.0f));
        times.push_back(race->Player()->RaceTimeSec);
        finalZ.push_back(race->Player()->GetTransform().Position().z);
        Frame(0.013f);  // a part of a physics step left over, as any menu frame leaves one
    }
    EXPECT_EQ(times[0], times[1]);
    EXPECT_EQ(finalZ[0], finalZ[1]);
}

}  // namespace
