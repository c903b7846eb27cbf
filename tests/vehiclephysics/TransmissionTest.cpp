/*
 * Drives whole vehicles through gear changes, because a shift only completes as the vehicle is
 * stepped. Requests go in through ShiftInto, ShiftUp and ShiftDown, and results are read from the
 * transmission's gear, from its shift events or from the proving ground's record of shifts. Manual
 * boxes are covered first: timing, refusals and ratios replaced while driving. The last two tests
 * let an automatic box choose its own gears.
 */
#include "vehiclephysics/ProvingGround.h"
#include "vehiclephysics/Units.h"
#include "vehiclephysics/Vehicle.h"

#include "TestCars.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Steps at a fixed 0.02 s. The small slack keeps rounding in the summed time from adding a step,
// so 0.5 s gives 25 steps.
void RunFor(vp::Vehicle& v, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) {
        v.Step(0.02f);
    }
}

TEST(Transmission, AShiftCutsTheDriveForTheShiftTimeThenReportsFromRpmAndDirection) {
    vp::Vehicle v(vptest::Hatchback());
    vptest::RaceSetUp(v);
    std::vector<vp::ShiftEvent> events;
    // The listener writes to the local vector by reference, so the vector has to stay alive for as
    // long as the vehicle is stepped.
    v.GetTransmission().AddShiftListener([&](const vp::ShiftEvent& e) { events.push_back(e); });
    v.Inputs.Throttle = 1.0f;
    ASSERT_TRUE(v.ShiftInto(1));
    RunFor(v, 3.0f);
    ASSERT_EQ(v.GetTransmission().Gear(), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].IsUpShift);

    // Read before the request, because the event reports the engine speed at which the shift
    // began, although it is sent only when the new gear is in.
    const float rpmAtShift = v.GetEngine().RPM();
    ASSERT_TRUE(v.ShiftUp());
    v.Step(0.02f);
    EXPECT_EQ(v.GetTransmission().Gear(), 1);   // not instant
    EXPECT_TRUE(v.GetTransmission().IsShifting());
    EXPECT_EQ(v.EffectiveThrottle(), 0.0f);     // drive cut
    EXPECT_EQ(events.size(), 1u);
    // One step of the shift has already run, so a further full shift time is sure to finish it.
    RunFor(v, v.GetTransmission().Settings().ShiftTimeSec);
    EXPECT_EQ(v.GetTransmission().Gear(), 2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].FromGear, 1);
    EXPECT_EQ(events[1].ToGear, 2);
    EXPECT_FLOAT_EQ(events[1].FromRPM, rpmAtShift);
    EXPECT_TRUE(events[1].IsUpShift);

    RunFor(v, 1.0f);
    const float rpmBeforeDown = v.GetEngine().RPM();
    ASSERT_TRUE(v.ShiftDown());
    RunFor(v, 0.5f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FALSE(events[2].IsUpShift);
    EXPECT_FLOAT_EQ(events[2].FromRPM, rpmBeforeDown);
    EXPECT_EQ(v.GetTransmission().Gear(), 1);
}

TEST(Transmission, RefusesGearsThatDoNotExist) {
    vp::Vehicle v(vptest::Hatchback());
    v.GetTransmission().ClearReverseGearRatios();
    // The hatchback has five forward gears, so 6 is one too many. With the reverse ratios cleared,
    // -1 does not exist either, and for the same reason ShiftDown from neutral has nowhere to go.
    EXPECT_FALSE(v.ShiftInto(6));
    EXPECT_FALSE(v.ShiftInto(-1));
    EXPECT_FALSE(v.ShiftInto(0));   // already in neutral
    EXPECT_FALSE(v.ShiftDown());
    EXPECT_FALSE(v.GetTransmission().IsShifting());
}

TEST(Transmission, EveryNewSetOfRatiosTakesEffect) {
    // The same road speed needs an engine speed in proportion to gear × final drive.
    vp::Vehicle v(vptest::Hatchback());
    vptest::RaceSetUp(v);
    v.Inputs.Throttle = 0.3f;
    v.ShiftInto(1);
    RunFor(v, 4.0f);
    for (const std::vector<float>& ratios : {std::vector<float>{2.0f, 1.0f}, std::vector<float>{4.0f},
                                             std::vector<float>{1.2f, 0.9f, 0.7f}}) {
        vp::Transmission& box = v.GetTransmission();
        box.ClearForwardGearRatios();
        for (float r : ratios) {
            box.AddForwardGearRatio(r);
        }
        box.SetFinalDriveRatio(3.0f);
        EXPECT_LE(box.Gear(), static_cast<int>(ratios.size()));
        // Clearing the ratios drops the box to neutral, and adding new ones does not select a gear
        // again, so first has to be engaged before measuring.
        if (box.Gear() < 1) {
            v.ShiftInto(1);
        }
        RunFor(v, 1.5f);
        // A slipping clutch lets engine and wheels turn at unrelated speeds, so the ratio below
        // means something only once it is locked.
        ASSERT_TRUE(v.GetClutch().IsLocked());
        const float wheelRpm = vp::RadPerSecToRpm(v.SpeedMps() / v.DrivenWheelRadiusM());
        // With the single ratio 4.0 and a final drive of 3.0, the engine must turn 12 times for
        // each turn of the wheel.
        EXPECT_NEAR(v.GetEngine().RPM() / wheelRpm, box.GearRatio(box.Gear()) * 3.0f, 0.05f);
    }
}

TEST(Transmission, ClearingRatiosPullsTheGearBackIntoRange) {
    vp::Vehicle v(vptest::Hatchback());
    v.ShiftInto(4);
    RunFor(v, 0.5f);
    ASSERT_EQ(v.GetTransmission().Gear(), 4);
    // Fourth gear no longer exists with two ratios left, so the box falls to the highest remaining
    // one, 2, and then to neutral when none are left.
    v.GetTransmission().SetForwardGearRatios({3.0f, 2.0f});
    EXPECT_EQ(v.GetTransmission().Gear(), 2);
    v.GetTransmission().ClearForwardGearRatios();
    EXPECT_EQ(v.GetTransmission().Gear(), 0);
    const float coasting = v.SpeedMps();
    v.Inputs.Throttle = 1.0f;
    RunFor(v, 1.0f);   // no ratios at all: no drive and no crash
    EXPECT_LE(v.SpeedMps(), coasting);
    EXPECT_GT(v.GetEngine().RPM(), 3000.0f);
}

TEST(Transmission, AutomaticBoxShiftsUpAtItsUpShiftRpm) {
    for (float upShift : {4500.0f, 5600.0f, 6500.0f}) {
        vp::VehicleSettings s = vptest::Hatchback();
        s.Transmission.Type = vp::TransmissionType::AUTOMATIC_SEQUENTIAL;
        s.Transmission.UpShiftRPM = upShift;
        s.Transmission.DownShiftRPM = 2000.0f;
        vp::Vehicle v(s);
        vptest::RaceSetUp(v);
        vp::ProvingGroundOptions options;
        // Leaves the choice of gear to the vehicle's own automatic box, which is what is being
        // measured.
        options.Shift = vp::ProvingGroundOptions::ShiftMode::VEHICLE;
        options.DistanceM = 1000.0f;
        const vp::ProvingGroundResult r = vp::ProvingGround::Run(v, options);
        ASSERT_GE(r.Shifts.size(), 4u) << upShift;
        // The first recorded shift is not held to the threshold. Later ones may come slightly
        // late, since engine speed is only looked at once per step: for 4500 RPM, anything from
        // 4500 up to 4650 passes.
        for (size_t i = 1; i < r.Shifts.size(); ++i) {
            EXPECT_EQ(r.Shifts[i].ToGear, r.Shifts[i].FromGear + 1);
            EXPECT_GE(r.Shifts[i].FromRPM, upShift) << upShift;
            EXPECT_LT(r.Shifts[i].FromRPM, upShift + 150.0f) << upShift;
        }
    }
}

TEST(Transmission, AutomaticBoxShiftsDownWhenTheEngineFallsToItsDownShiftRpm) {
    vp::VehicleSettings s = vptest::Hatchback();
    s.Transmission.Type = vp::TransmissionType::AUTOMATIC_SEQUENTIAL;
    s.Transmission.UpShiftRPM = 5600.0f;
    s.Transmission.DownShiftRPM = 2500.0f;
    vp::Vehicle v(s);
    vptest::RaceSetUp(v);
    v.ShiftInto(1);
    v.Inputs.Throttle = 1.0f;
    // Full throttle for 15 s takes the box to third or higher, which leaves room for the
    // down-shifts that braking should cause.
    RunFor(v, 15.0f);
    const int topGearReached = v.GetTransmission().Gear();
    ASSERT_GE(topGearReached, 3);
    v.Inputs.Throttle = 0.0f;
    v.Inputs.Brake = 0.6f;
    RunFor(v, 4.0f);
    EXPECT_LT(v.GetTransmission().Gear(), topGearReached);
    // However far the engine slows, the box must not drop out of first into neutral.
    EXPECT_GE(v.GetTransmission().Gear(), 1);
}

}  // namespace
