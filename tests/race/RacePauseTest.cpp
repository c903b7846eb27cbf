// A pause that pauses: the pause button, Escape, a controller's Start and the window losing the
// focus stop the race and open the pause dialog; Resume counts 3-2-1 on the real clock before
// the race and its controls go on; Restart costs a new race's gasoline and is refused on a short
// tank; Leave goes back to the menu with nothing recorded; the tutorial offers no Restart and
// keeps its own hold.
#include "race/RaceSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Adds to the race scene fixture a start that runs on into the race itself, and lookups that tell
// whether an object is on screen and whether a button would take a tap.
class RacePauseTest : public testing_support::RaceSceneFixture {
protected:
    void StartRacing() {
        StartRace();
        ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 20.0f));
        // Thirty more frames get the race time and the car moving, so a later standstill can only
        // come from the pause.
        for (int i = 0; i < 30; ++i) Frame();
    }
    bool Shown(std::string_view name) {
        engine::GameObject* o = FindAnywhere(world, name);
        return o && o->ActiveInHierarchy();
    }
    // Expects the named button to exist, as the lookup is not checked for null; Shown takes a
    // missing object as not shown.
    bool ControlUsable(std::string_view name) {
        auto* button = FindAnywhere(world, name)->GetComponent<engine::Button>();
        return button->IsActiveAndEnabled() && button->IsInteractable();
    }
    engine::Clock& GameClock() { return world.GetClock(); }
};

TEST_F(RacePauseTest, EveryWayOfPausingStopsTheRaceAndOpensTheDialog) {
    enum class Way { BUTTON, ESCAPE, PAD_START, FOCUS_LOST };
    // Each pass loads the race scene again in the same world, so a pass must not leave the clock
    // held for the next.
    for (Way way : {Way::BUTTON, Way::ESCAPE, Way::PAD_START, Way::FOCUS_LOST}) {
        SCOPED_TRACE(static_cast<int>(way));
        StartRacing();
        switch (way) {
        case Way::BUTTON: Tap("ButtonPause"); break;
        case Way::ESCAPE:
            frontend.Inject(engine::InputEvent::KeyPress(engine::Key::Escape));
            Frame();
            break;
        case Way::PAD_START: {
            engine::InputEvent down;
            down.type = engine::InputEvent::Type::PadButtonDown;
            down.padButton = engine::PadButton::Start;
            frontend.Inject(down);
            Frame();
            // The release is a copy of the press, so it names the same pad button, and it comes a
            // frame later.
            engine::InputEvent up = down;
            up.type = engine::InputEvent::Type::PadButtonUp;
            frontend.Inject(up);
            Frame();
            break;
        }
        case Way::FOCUS_LOST:
            frontend.Inject(engine::InputEvent::Of(engine::InputEvent::Type::FocusLost));
            Frame();
            break;
        }
        ASSERT_TRUE(race->IsPaused());
        EXPECT_TRUE(Shown("ButtonResume") && Shown("ButtonRestart") && Shown("ButtonLeave"));
        EXPECT_EQ(GameClock().TimeScale(), 0.0f);
        // Taken once the pause holds, so the frames spent getting there do not count as movement.
        const float time = race->Player()->RaceTimeSec;
        const float z = race->Player()->GetTransform().Position().z;
        for (int i = 0; i < 120; ++i) Frame();
        EXPECT_FLOAT_EQ(race->Player()->RaceTimeSec, time) << "the race time stands still";
        EXPECT_FLOAT_EQ(race->Player()->GetTransform().Position().z, z) << "so does the car";
        for (const char* control : {"ButtonShiftUp", "ButtonShiftDown", "ButtonAttack", "ButtonPause"})
            EXPECT_FALSE(ControlUsable(control)) << control;
        // Leaving sets the time scale back to 1; at 0 the next pass's countdown would stand still
        // until its 20 s ran out.
        Tap("ButtonLeave");
    }
}

TEST_F(RacePauseTest, ResumeCountsThreeTwoOneOnTheRealClockWithTheControlsHeld) {
    StartRacing();
    EXPECT_TRUE(ControlUsable("ButtonShiftUp"));
    Tap("ButtonPause");
    const float time = race->Player()->RaceTimeSec;
    Tap("ButtonResume");
    EXPECT_FALSE(Shown("ButtonResume")) << "the dialog goes";
    auto* count = FindAnywhere(world, "TextResumeCount")->GetComponent<engine::Text>();
    EXPECT_TRUE(Shown("TextResumeCount"));
    EXPECT_EQ(count->text, "3");
    for (const char* digit : {"2", "1"}) {
        // The time scale is 0 here, so a count on game time would stay at 3. RunUntil adds up
        // frame lengths instead, and 1.2 s gives each one-second digit a little room.
        ASSERT_TRUE(RunUntil([&] { return count->text == digit; }, 1.2f)) << digit;
        EXPECT_TRUE(race->IsPaused());
        EXPECT_EQ(GameClock().TimeScale(), 0.0f);
        EXPECT_FALSE(ControlUsable("ButtonShiftUp")) << "input is held until the count is over";
    }
    ASSERT_TRUE(RunUntil([&] { return !race->IsPaused(); }, 1.2f));
    EXPECT_FALSE(Shown("TextResumeCount"));
    EXPECT_EQ(GameClock().TimeScale(), 1.0f);
    EXPECT_TRUE(ControlUsable("ButtonShiftUp"));
    EXPECT_TRUE(ControlUsable("ButtonPause"));
    // Counting the three seconds of the resume would miss by far more than the 0.05 s allowed,
    // which covers about three frames.
    EXPECT_NEAR(race->Player()->RaceTimeSec, time, 0.05f) << "not a moment of the pause was counted";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(race->Player()->RaceTimeSec, time + 1.0f, 0.05f);
}

TEST_F(RacePauseTest, RestartCostsANewRacesGasolineAndAShortTankIsRefused) {
    int tank = 1;
    std::vector<int> asked;
    // Without this hook the fixture refuses every spend. It holds the test's locals by reference,
    // so it may run only while the test body does.
    spendGasoline = [&](int gasoline) {
        asked.push_back(gasoline);
        if (tank < gasoline) return false;
        tank -= gasoline;
        return true;
    };
    StartRacing();
    const int cost = Stage().NeedStaminaCount;
    EXPECT_EQ(FindAnywhere(world, "TextCost")->GetComponent<engine::Text>()->text, "x " + std::to_string(cost));
    // One short is the fullest tank still refused, and the exact cost is the emptiest one
    // accepted: at a cost of 5, 4 stays 4 and 5 goes down to 0.
    tank = cost - 1;
    Tap("ButtonPause");
    Tap("ButtonRestart");
    EXPECT_EQ(restartRequests, 0) << "refused";
    EXPECT_TRUE(race->IsPaused()) << "the dialog stays";
    EXPECT_EQ(tank, cost - 1);
    tank = cost;
    Tap("ButtonRestart");
    EXPECT_EQ(restartRequests, 1);
    EXPECT_EQ(tank, 0);
    // The refused tap asked for the full price too, so the answer comes from the hook both times.
    EXPECT_EQ(asked, (std::vector<int>{cost, cost}));
    EXPECT_FALSE(race->ResultRecorded());
    EXPECT_EQ(topSceneRequests, 0);
}

TEST_F(RacePauseTest, LeaveGoesBackToTheMenuAndNothingIsRecorded) {
    StartRacing();
    Tap("ButtonPause");
    Tap("ButtonLeave");
    EXPECT_EQ(topSceneRequests, 1);
    EXPECT_EQ(GameClock().TimeScale(), 1.0f);
    EXPECT_FALSE(race->ResultRecorded());
    // A second manager loads the stages from the save store, so a record written there would show
    // even if the one in memory did not.
    StageInfoListManager reread{std::string(CO::FILE_PATH_STAGE_LIST)};
    reread.LoadStageInfo();
    EXPECT_FLOAT_EQ(reread.GetLastSelectStageInfo().GetStageProgress(Difficulty::EASY).BestGoalTime,
                    CO::NO_CORCE_RECORD_TIME);
}

TEST_F(RacePauseTest, TheTutorialsPauseOffersResumeAndLeaveAndKeepsItsHold) {
    // Set before the scene loads, so the race starts in the tutorial and stops at its throttle
    // step.
    tutorial.IsTutorialMode = true;
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::TUTORIAL_THROTTLE; }, 10.0f));
    Frame();
    for (int i = 0; i < 4; ++i) Tap("ButtonThrottle");
    ASSERT_TRUE(RunUntil([&] { return GameClock().TimeScale() == 0.0f; }, 20.0f)) << "the shift prompt's hold";
    EXPECT_TRUE(ControlUsable("ButtonShiftUp"));
    Tap("ButtonPause");
    EXPECT_TRUE(Shown("ButtonResume") && Shown("ButtonLeave"));
    EXPECT_FALSE(Shown("ButtonRestart"));
    Tap("ButtonResume");
    // The clock is held before, during and after this count, so only IsPaused tells when it ends;
    // 4 s covers the three digits.
    ASSERT_TRUE(RunUntil([&] { return !race->IsPaused(); }, 4.0f));
    // Resume has to bring back the time scale the pause found, here 0. Setting it to 1 would let
    // the car run on past the prompt.
    EXPECT_EQ(GameClock().TimeScale(), 0.0f) << "still held for the shift prompt";
    EXPECT_TRUE(ControlUsable("ButtonShiftUp")) << "the prompt's button as the prompt left it";
    Tap("ButtonShiftUp");
    EXPECT_EQ(GameClock().TimeScale(), 1.0f);
}

}  // namespace
