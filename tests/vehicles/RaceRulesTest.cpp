// The race's rules without a world: a catalogue car set up as a physics vehicle, and what each
// up-shift timing is worth.

#include <gtest/gtest.h>

#include "core/CO.h"
#include "vehiclephysics/ShiftEvent.h"
#include "vehiclephysics/Vehicle.h"
#include "vehicles/ShiftJudgement.h"
#include "vehicles/VehicleInfoListManager.h"
#include "vehicles/VehicleSetup.h"

#include <string>

namespace {

// Checks two sets of rules by calling them directly. Each catalogue row goes through
// VehicleSetup::SetUp at two levels and with both gearbox types; the physics vehicle is then read
// back against the row, and the row's own RPM figures against the engine. The shift rules are held
// to small hand-written tables: what each timing does to power or clutch slip, and which shifts
// are judged.
TEST(VehicleSetup, EveryCatalogueCarGetsItsLevelledValuesAndItsRowTheEnginesRPMs) {
    VehicleInfoListManager catalogue{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    // An empty list would let the loop below pass without checking a single car.
    ASSERT_FALSE(catalogue.VehicleInfoList.empty());
    for (VehicleInfo& row : catalogue.VehicleInfoList) {
        for (int level : {1, 7}) {
            SCOPED_TRACE(row.ID + " level " + std::to_string(level));
            // Levels go in before SetUp, since the expectations below compare the car with Value()
            // at that same level. The row is changed in place, so each pass overwrites the level
            // left by the one before.
            for (VehicleParameter* parameter : row.ParametersInSaveOrder()) parameter->Level = level;
            for (bool automatic : {false, true}) {
                // A fresh car for each gearbox type, so nothing set for the manual pass can
                // satisfy the automatic one.
                vp::Vehicle car{vp::VehicleSettings{}};
                VehicleSetup::SetUp(row, car, automatic);
                const vp::Engine& engine = car.GetEngine();
                EXPECT_FLOAT_EQ(engine.MaxPowerKw(), row.ParameterEngine.Value());
                EXPECT_FLOAT_EQ(engine.Settings().MaxRPM, row.EngineLimitRPM);
                // MaxRPM sits 1.2 times above the limiter figure: a row limit of 7200 gives a
                // limiter at 6000. The figure is filled in even though the limiter is off.
                EXPECT_FLOAT_EQ(engine.Settings().RevLimiterRPM, row.EngineLimitRPM / 1.2f);
                EXPECT_FALSE(engine.Settings().RevLimiterEnabled);
                EXPECT_EQ(engine.Settings().ForcedInduction.Enabled, row.IsUseTurbo);
                EXPECT_TRUE(car.TractionControlEnabled);
                EXPECT_FLOAT_EQ(car.GetClutch().Settings().SlipTorquePeakFactor, 1.05f);
                const vp::Transmission& box = car.GetTransmission();
                // ASSERT, because the loop below indexes the gear ratios by the row's count; a
                // mismatch ends the test here.
                ASSERT_EQ(box.ForwardGearCount(), row.TotalGearCount);
                for (int gear = 0; gear < row.TotalGearCount; ++gear)
                    EXPECT_FLOAT_EQ(box.Settings().ForwardGearRatios[static_cast<std::size_t>(gear)], row.ParameterGearRaito[static_cast<std::size_t>(gear)].Value());
                EXPECT_FLOAT_EQ(box.Settings().FinalDriveRatio, row.FinalGearRaito);
                for (const vp::Wheel& wheel : car.Wheels())
                    EXPECT_FLOAT_EQ(wheel.Friction().ForwardForceCoefficient, row.ParameterTire.Value());
                EXPECT_EQ(box.Settings().Type,
                          automatic ? vp::TransmissionType::AUTOMATIC_SEQUENTIAL : vp::TransmissionType::MANUAL);
                if (automatic) {
                    // Up at the power peak, down at half the torque peak: a torque peak at 4000
                    // RPM means a down-shift at 2000.
                    EXPECT_FLOAT_EQ(box.Settings().UpShiftRPM, engine.PeakPowerRPM());
                    EXPECT_FLOAT_EQ(box.Settings().DownShiftRPM, engine.PeakTorqueRPM() * 0.5f);
                }
                // The row's shift zones stand on what the physics reports.
                EXPECT_EQ(row.EngineMaxRPM(), row.EngineLimitRPM);
                // Exact equality, with no float tolerance: the row must report the engine's very
                // figure.
                EXPECT_EQ(row.EnginePeakPowerRPM(), engine.PeakPowerRPM());
                EXPECT_EQ(row.EnginePeakTorqueRPM(), engine.PeakTorqueRPM());
                EXPECT_GT(engine.PeakPowerRPM(), engine.PeakTorqueRPM());
            }
        }
    }
}

TEST(ShiftJudgement, EachTimingIsWorthItsBoostCutOrSlip) {
    struct Case {
        ShiftChangeTiming timing;
        // The ratio multiplies catalogue power, and the two times are in seconds. In this table a
        // timing either changes power or slips the clutch, never both.
        float ratio, easeBackSec, slipSec;
    } cases[] = {
        {ShiftChangeTiming::TOO_EARLY, 0.8f, 2.0f, 0.0f}, {ShiftChangeTiming::EARLY, 0.8f, 1.0f, 0.0f},
        {ShiftChangeTiming::GOOD, 1.0f, 0.0f, 0.0f},      {ShiftChangeTiming::PERFECT, 1.5f, 2.0f, 0.0f},
        {ShiftChangeTiming::LATE, 1.0f, 0.0f, 0.8f},      {ShiftChangeTiming::TOO_LATE, 1.0f, 0.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.timing));
        const ShiftConsequence k = ShiftJudgement::ConsequenceOf(c.timing);
        EXPECT_FLOAT_EQ(k.powerRatio, c.ratio);
        EXPECT_FLOAT_EQ(k.powerEaseBackSec, c.easeBackSec);
        EXPECT_FLOAT_EQ(k.slipSec, c.slipSec);
        // 100 kW of catalogue power: the ratio at once, eased back (faster at first), then 100.
        EXPECT_FLOAT_EQ(k.PowerKwAt(100.0f, 0.0f), 100.0f * c.ratio);
        // The extra 0.01 s lands just past the end of the ease-back, and gives timings with none a
        // moment after the shift to test.
        EXPECT_FLOAT_EQ(k.PowerKwAt(100.0f, c.easeBackSec + 0.01f), 100.0f);
        if (k.ChangesPower()) {
            const float half = k.PowerKwAt(100.0f, c.easeBackSec * 0.5f);
            // Halfway through, a quarter of the change is left: ratio 0.8 gives 95 kW and 1.5
            // gives 112.5, where a straight line would give 90 and 125.
            EXPECT_NEAR(half, 100.0f + (c.ratio - 1.0f) * 100.0f * 0.25f, 1e-3f) << "three quarters of the way back";
        }
        // The tutorial counts anything short of PERFECT as GOOD.
        EXPECT_EQ(ShiftJudgement::Effective(c.timing, true),
                  c.timing == ShiftChangeTiming::PERFECT ? ShiftChangeTiming::PERFECT : ShiftChangeTiming::GOOD);
        EXPECT_EQ(ShiftJudgement::Effective(c.timing, false), c.timing);
    }
}

// Each refused row fails for one reason: leaving gear 0, shifting down, or a slip under way. The
// 2->3 row would otherwise resemble the judged ones, so it isolates the slipping flag.
TEST(ShiftJudgement, OnlyThePlayersOwnUpShiftsOutOfAGearAreJudgedAndNoneDuringASlip) {
    struct Case {
        vp::ShiftEvent shift;
        bool slipping, judged;
    } cases[] = {
        {{1, 2, 5000.0f, true}, false, true},
        {{4, 5, 5000.0f, true}, false, true},
        {{0, 1, 900.0f, true}, false, false},   // the race's own shift at GO
        {{3, 2, 4000.0f, false}, false, false}, // a down-shift is free
        {{2, 3, 5000.0f, true}, true, false},   // during a slip
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftJudgement::IsJudged(c.shift, c.slipping), c.judged) << c.shift.FromGear << "->" << c.shift.ToGear;
}

}  // namespace
