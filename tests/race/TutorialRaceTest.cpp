// The guided tutorial race in the race scene: the throttle prompt counts presses, the shift
// prompt holds the game still only once the car is past 5 m with the engine in the zone, the
// fire prompt holds it at 295 m, and past the finish line the race goes back to the menu
// having recorded nothing.
#include "race/RaceSceneFixture.h"

#include "engine/ui/Text.h"
#include "progression/StageProgress.h"

namespace {

using testing_support::RaceSceneFixture;

TEST_F(RaceSceneFixture, TheTutorialRunsItsThreePromptsAndRecordsNothing) {
    tutorial.IsTutorialMode = true;
    StartRace();
    EXPECT_EQ(race->Enemy(), nullptr) << "no opponent in the tutorial";
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::TUTORIAL_THROTTLE; }, 10.0f));
    Frame();
    for (int i = 0; i < 3; ++i) Tap("ButtonThrottle");
    EXPECT_EQ(race->Mode(), RaceMode::TUTORIAL_THROTTLE) << "three presses are not enough";
    Tap("ButtonThrottle");
    EXPECT_EQ(race->Mode(), RaceMode::COUNT_DOWN);
    EXPECT_EQ(tutorial.TutorialStep, TutorialStep::SHIFT_UP);
    float min = 0, max = 0;
    race->Player()->GetPerfectShiftZoneRPM(1, min, max);
    EXPECT_FLOAT_EQ(tutorial.PerfectZoneMin, min * 1.02f);

    // The shift prompt: the game stands still once the car is past 5 m in the zone.
    engine::Clock& gameClock = world.GetClock();
    ASSERT_TRUE(RunUntil([&] { return gameClock.TimeScale() == 0.0f; }, 20.0f));
    EXPECT_EQ(tutorial.TutorialStep, TutorialStep::ATTACK);
    EXPECT_GT(race->Player()->GetTransform().Position().z, 5.0f);
    EXPECT_GE(race->Player()->EngineRPM(), tutorial.PerfectZoneMin);
    const float heldAt = race->Player()->RaceTimeSec;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(race->Player()->RaceTimeSec, heldAt) << "the race time stands still too";
    Tap("ButtonShiftUp");
    EXPECT_EQ(gameClock.TimeScale(), 1.0f);

    // The fire prompt at 295 m, then the finish.
    ASSERT_TRUE(RunUntil([&] { return gameClock.TimeScale() == 0.0f; }, 90.0f));
    EXPECT_EQ(tutorial.TutorialStep, TutorialStep::FINISH);
    EXPECT_GT(race->Player()->GetTransform().Position().z, 295.0f);
    Tap("ButtonAttack");
    EXPECT_EQ(gameClock.TimeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return topSceneRequests > 0; }, 60.0f));
    EXPECT_FALSE(race->ResultRecorded());
    for (const StageInfo& stage : stages->StageInfoList)
        for (Difficulty d : {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD, Difficulty::EXPERT})
            EXPECT_EQ(stage.GetStageProgress(d).BestGoalTime, CO::NO_CORCE_RECORD_TIME) << stage.ID;
}

TEST_F(RaceSceneFixture, TheShiftPromptSpeaksOfTheZoneOnlyOnceTheNeedleIsInIt) {
    tutorial.IsTutorialMode = true;
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::TUTORIAL_THROTTLE; }, 10.0f));
    Frame();
    for (int i = 0; i < 4; ++i) Tap("ButtonThrottle");
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 10.0f));
    Frame();
    auto* text = FindAnywhere(world, "TextTutorial")->GetComponent<engine::Text>();
    engine::GameObject* cursor = FindAnywhere(world, "ImageCursorShiftUp");
    const std::string shiftPrompt = TextManager::Get(TextManager::KEY::CAPTION_TUTORIAL_STEP_2);
    engine::Clock& gameClock = world.GetClock();
    // From GO until the needle reaches the zone, every frame: no "the needle is in the zone".
    while (gameClock.TimeScale() != 0.0f) {
        ASSERT_LT(race->Player()->RaceTimeSec, 20.0f) << "the shift prompt never came";
        if (race->Player()->EngineRPM() < tutorial.PerfectZoneMin) {
            ASSERT_NE(text->text, shiftPrompt) << "at " << race->Player()->EngineRPM() << " rpm, below the zone";
            ASSERT_FALSE(cursor->ActiveSelf());
        }
        Frame();
    }
    EXPECT_GE(race->Player()->EngineRPM(), tutorial.PerfectZoneMin);
    EXPECT_EQ(text->text, shiftPrompt);
    EXPECT_TRUE(cursor->ActiveSelf());
    EXPECT_TRUE(FindAnywhere(world, "ImageTutorialFrame")->ActiveSelf());
}

}  // namespace
