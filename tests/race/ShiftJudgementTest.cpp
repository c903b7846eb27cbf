// The player's up-shift judgement in a running race: what each timing does to the engine's
// power and the tires, that a boost never compounds, that nothing is judged during a slip
// or on a down-shift, and the tutorial's gentler rule.
#include "race/RaceSceneFixture.h"

#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include "vehiclephysics/ShiftEvent.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/components/WheelController.h"

namespace {

using testing_support::RaceSceneFixture;

class ShiftJudgementTest : public RaceSceneFixture {
protected:
    void StartRacing() {
        StartRace();
        ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 20.0f));
        Frame();
        player = race->Player();
        engineValue = player->Vehicle()->GetVehicleParameter(VehicleParameterType::ENGINE).Value();
    }
    // A shift event from the gearbox, out of first gear into second (the race's own shift into
    // first gear at the start is never judged), begun at an RPM in the zone of the gear the
    // car is in now, which is what it is judged against.
    void UpShift(float rpm) { player->OnShift({1, 2, rpm, true}); }
    // An up-shift begun in the middle of the zone it is judged in.
    void UpShiftAt(ShiftChangeTiming timing) {
        float min = 0, max = 0;
        player->Vehicle()->GetShiftZoneRange(player->GearPos(), timing, min, max);
        const float rpm = timing == ShiftChangeTiming::TOO_EARLY ? max - 100.0f
                          : timing == ShiftChangeTiming::TOO_LATE ? min + 100.0f
                          : timing == ShiftChangeTiming::GOOD     ? min + (max - min) * 0.1f  // GOOD holds PERFECT
                                                                   : (min + max) * 0.5f;
        UpShift(rpm);
    }
    float Power() const { return player->Physics()->GetVehicle()->GetEngine().MaxPowerKw(); }
    const vp::FrictionPreset* Tire() const { return player->Physics()->WheelControllers().front()->Friction()->ActivePreset; }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += FRAME) Frame();
    }

    PlayerVehicleController* player = nullptr;
    float engineValue = 0;  // kW, the car's ENGINE value E
};

TEST_F(ShiftJudgementTest, EachTimingChangesPowerOrGripAsItShould) {
    struct Case {
        ShiftChangeTiming timing;
        float powerAtOnce;   // × E
        float easeBackSec;   // s until the power is E again (0: never changed)
        float slipSec;       // s of ice
    };
    const Case cases[] = {
        {ShiftChangeTiming::TOO_EARLY, 0.8f, 2.0f, 0.0f}, {ShiftChangeTiming::EARLY, 0.8f, 1.0f, 0.0f},
        {ShiftChangeTiming::GOOD, 1.0f, 0.0f, 0.0f},      {ShiftChangeTiming::PERFECT, 1.5f, 2.0f, 0.0f},
        {ShiftChangeTiming::LATE, 1.0f, 0.0f, 0.8f},      {ShiftChangeTiming::TOO_LATE, 1.0f, 0.0f, 1.5f},
    };
    StartRacing();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.timing));
        UpShiftAt(c.timing);
        EXPECT_EQ(player->LastShiftTiming(), c.timing);
        EXPECT_NEAR(Power(), engineValue * c.powerAtOnce, engineValue * 1e-4f);
        if (c.easeBackSec > 0) {
            RunFor(c.easeBackSec - 0.25f);
            EXPECT_GT(std::fabs(Power() - engineValue), engineValue * 1e-3f) << "still easing back";
            RunFor(0.4f);
            EXPECT_NEAR(Power(), engineValue, engineValue * 1e-4f);
        }
        EXPECT_EQ(player->IsPenaltySlipping(), c.slipSec > 0);
        if (c.slipSec > 0) {
            EXPECT_EQ(Tire(), &vp::FrictionPreset::Ice());
            EXPECT_FLOAT_EQ(player->Physics()->WheelControllers().front()->Friction()->ForwardForceCoefficient, 0.01f);
            RunFor(c.slipSec - 0.1f);
            EXPECT_TRUE(player->IsPenaltySlipping());
            RunFor(0.2f);
            EXPECT_FALSE(player->IsPenaltySlipping());
            EXPECT_NE(Tire(), &vp::FrictionPreset::Ice());
            EXPECT_FLOAT_EQ(player->Physics()->WheelControllers().front()->Friction()->ForwardForceCoefficient,
                            player->Vehicle()->GetVehicleParameter(VehicleParameterType::TIRE).Value());
        }
    }
    EXPECT_FALSE(player->IsPerfectShift);
}

TEST_F(ShiftJudgementTest, TwoPerfectShiftsInQuickSuccessionNeverBoostBeyondOneAndAHalf) {
    StartRacing();
    UpShiftAt(ShiftChangeTiming::PERFECT);
    RunFor(0.3f);
    UpShiftAt(ShiftChangeTiming::PERFECT);
    EXPECT_NEAR(Power(), engineValue * 1.5f, engineValue * 1e-4f);
    float highest = 0;
    for (float t = 0; t < 2.2f; t += FRAME) {
        Frame();
        highest = std::max(highest, Power());
    }
    EXPECT_LE(highest, engineValue * 1.5f + 1e-3f);
    EXPECT_NEAR(Power(), engineValue, engineValue * 1e-4f);
    EXPECT_TRUE(player->IsPerfectShift);
}

TEST_F(ShiftJudgementTest, NothingIsJudgedDuringASlipNorOnADownShift) {
    StartRacing();
    UpShiftAt(ShiftChangeTiming::LATE);
    const int judged = player->JudgedShiftCount();
    player->IsPerfectShift = true;  // as if the slip's own shift had been the first bad one
    UpShiftAt(ShiftChangeTiming::TOO_EARLY);
    EXPECT_EQ(player->JudgedShiftCount(), judged);
    EXPECT_TRUE(player->IsPerfectShift);
    EXPECT_NEAR(Power(), engineValue, engineValue * 1e-4f);
    RunFor(1.0f);

    player->OnShift({3, 2, 100.0f, false});
    EXPECT_EQ(player->JudgedShiftCount(), judged);
    EXPECT_TRUE(player->IsPerfectShift);
    EXPECT_NEAR(Power(), engineValue, engineValue * 1e-4f);
}

TEST_F(ShiftJudgementTest, AnUpShiftAtThePerfectBorderIsPerfect) {
    StartRacing();
    float min = 0, max = 0;
    player->Vehicle()->GetShiftZoneRange(player->GearPos(), ShiftChangeTiming::PERFECT, min, max);
    for (float rpm : {min, max}) {
        UpShift(rpm);
        EXPECT_EQ(player->LastShiftTiming(), ShiftChangeTiming::PERFECT) << rpm;
    }
    EXPECT_TRUE(player->IsPerfectShift);
}

TEST_F(ShiftJudgementTest, TheTutorialShowsTheRealTimingButTreatsItAsGood) {
    tutorial.IsTutorialMode = true;
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::TUTORIAL_THROTTLE; }, 20.0f));
    player = race->Player();
    engineValue = player->Vehicle()->GetVehicleParameter(VehicleParameterType::ENGINE).Value();
    EXPECT_EQ(player->Vehicle()->ID, "Vehicle_FamilyCar");
    UpShiftAt(ShiftChangeTiming::TOO_LATE);
    EXPECT_EQ(player->LastShiftTiming(), ShiftChangeTiming::TOO_LATE);
    EXPECT_FALSE(player->IsPerfectShift);
    EXPECT_FALSE(player->IsPenaltySlipping());
    EXPECT_NEAR(Power(), engineValue, engineValue * 1e-4f);
    engine::GameObject* picture = FindAnywhere(world, "ImageShiftChangeResult");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->ActiveSelf());
    EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite->Path(), "Images/UI/Char/en_shift_too_late");
}

}  // namespace
