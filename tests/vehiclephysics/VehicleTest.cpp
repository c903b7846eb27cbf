/*
 * Drives a simulated car through whole runs and checks the resulting times, speeds and flags
 * against wide plausible ranges or against a second run, rather than against exact recorded
 * figures. Cars come from the fixtures in TestCars.h, and where engine peaks, clutch size or tire
 * grip matter they pass through RaceSetUp before moving. Timed runs go through ProvingGround::Run,
 * which reaches into the run only by the options' AfterStep callback. The other tests set Inputs,
 * choose a gear and step the car themselves, 0.02 s at a time.
 */
#include "vehiclephysics/ProvingGround.h"
#include "vehiclephysics/Units.h"
#include "vehiclephysics/Vehicle.h"

#include "TestCars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Steps the car in fixed 0.02 s slices. The 1e-4 margin absorbs rounding in the summed t, which
// could otherwise add one step: 0.8 s gives 40 steps, not 41.
void RunFor(vp::Vehicle& v, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) {
        v.Step(0.02f);
    }
}

// Builds a new car for each call, so no speed, gear or RPM carries over between runs. The distance
// is whatever default options hold. A run that does not finish marks the test as failed but still
// returns its time, so the caller's comparison goes on.
float FiveHundredMetres(const vp::VehicleSettings& s, float tire = 1.0f) {
    vp::Vehicle v(s);
    vptest::RaceSetUp(v, tire);
    const vp::ProvingGroundResult r = vp::ProvingGround::Run(v, {});
    EXPECT_TRUE(r.Finished);
    return r.FinishTimeSec;
}

TEST(Vehicle, MoreEnginePowerGivesAShorter500mTime) {
    // Starts far above any real time so the first power figure passes; from then on each car must
    // be strictly quicker than the one before it.
    float previous = 1e9f;
    for (float kw : {60.0f, 80.0f, 120.0f, 200.0f, 350.0f}) {
        vp::VehicleSettings s = vptest::Hatchback();
        s.Engine.MaxPowerKw = kw;
        const float t = FiveHundredMetres(s, 1.2f);
        EXPECT_LT(t, previous) << kw << " kW";
        previous = t;
    }
}

TEST(Vehicle, PlausibleFiguresForAHatchbackAndASupercar) {
    const float hatch = FiveHundredMetres(vptest::Hatchback(), 1.0f);
    // Over 500 m, 18 to 25 s is an average of 100 down to 72 km/h; the supercar's 11 to 14 s is
    // about 164 down to 129 km/h.
    EXPECT_GT(hatch, 18.0f);
    EXPECT_LT(hatch, 25.0f);
    const float super = FiveHundredMetres(vptest::Supercar(), 1.6f);
    EXPECT_GT(super, 11.0f);
    EXPECT_LT(super, 14.0f);
}

// Plays the game's part after each judged up-shift: a boost eased back over its time, or an
// ice slip during which further shifts go unjudged.
struct ShiftConsequence {
    enum Kind { NONE, BOOST, ICE_SLIP } kind = NONE;
    // Seconds since the up-shift that started the effect; negative until there has been one, which
    // keeps the effect off.
    float sinceShiftSec = -1.0f;
};

// Times a run in which each up-shift has an after-effect. The shift listener only resets the clock
// in c, and AfterStep reads that clock to apply the effect, so both lambdas share c by reference.
// wheelSpinSec may be null when the caller has no use for the spin time.
float Run500WithConsequence(const vp::VehicleSettings& s, float tire, ShiftConsequence::Kind kind,
                            bool tractionControl = false, float* wheelSpinSec = nullptr) {
    vp::Vehicle v(s);
    vptest::RaceSetUp(v, tire);
    v.TractionControlEnabled = tractionControl;
    // Read once before the run, because the boost overwrites the engine's power. Scaling the
    // current figure instead would multiply the factors step upon step.
    const float basePower = v.GetEngine().MaxPowerKw();
    ShiftConsequence c;
    c.kind = kind;
    v.GetTransmission().AddShiftListener([&](const vp::ShiftEvent& e) {
        // An up-shift within 0.8 s of the one that began a slip does not restart it, so slips
        // cannot chain. A boost has no such guard: a new up-shift sets it back to its full 1.5x.
        const bool slipping = kind == ShiftConsequence::ICE_SLIP && c.sinceShiftSec >= 0.0f && c.sinceShiftSec < 0.8f;
        if (e.IsUpShift && !slipping) {
            c.sinceShiftSec = 0.0f;
        }
    });
    vp::ProvingGroundOptions options;
    options.AfterStep = [&](vp::Vehicle& veh, float) {
        if (c.sinceShiftSec < 0.0f) {
            return;
        }
        if (c.kind == ShiftConsequence::BOOST) {
            // Falls in a straight line from 1.5x at the shift to 1.25x after 1 s and 1.0x from 2 s
            // on, so the engine ends at exactly its base power.
            const float k = c.sinceShiftSec < 2.0f ? 1.5f - 0.5f * c.sinceShiftSec / 2.0f : 1.0f;
            veh.GetEngine().SetMaxPowerKw(basePower * k);
        } else if (c.kind == ShiftConsequence::ICE_SLIP) {
            const bool slip = c.sinceShiftSec < 0.8f;
            veh.Inputs.Throttle = slip ? 0.0f : 1.0f;   // the game stops forcing the throttle while it slips
            for (vp::Wheel& w : veh.Wheels()) {
                w.Friction().ActivePreset = slip ? &vp::FrictionPreset::Ice() : &vp::FrictionPreset::Tarmac();
                // After the slip the force coefficient returns to the tire under test, 1.6 for the
                // supercar for example; a fixed 1.0 would leave the car on different tires from
                // the plain run.
                w.Friction().ForwardForceCoefficient = slip ? 0.01f : tire;
                w.Friction().ForwardSlipCoefficient = slip ? 2.0f : 0.3f;
            }
        }
        // Counts one 0.02 s step per callback. It advances after the effect is applied, so the
        // first callback after a shift sees 0 and gives the full effect.
        c.sinceShiftSec += 0.02f;
    };
    const vp::ProvingGroundResult r = vp::ProvingGround::Run(v, options);
    EXPECT_TRUE(r.Finished);
    if (wheelSpinSec) *wheelSpinSec = r.WheelSpinSec;
    return r.FinishTimeSec;
}

// One of the test cars on tires of a given grip.
struct CarOnTires {
    const char* name;
    vp::VehicleSettings settings;
    // Passed to RaceSetUp, which writes it to each wheel as the forward force coefficient.
    float tire;
};

TEST(Vehicle, ShiftBoostWinsAndIceSlipLosesAMeasurableMarginOver500m) {
    for (const CarOnTires& c :
         {CarOnTires{"hatchback", vptest::Hatchback(), 1.0f}, CarOnTires{"supercar", vptest::Supercar(), 1.6f}}) {
        const float plain = Run500WithConsequence(c.settings, c.tire, ShiftConsequence::NONE);
        const float boosted = Run500WithConsequence(c.settings, c.tire, ShiftConsequence::BOOST);
        const float slipped = Run500WithConsequence(c.settings, c.tire, ShiftConsequence::ICE_SLIP);
        std::printf("%s 500 m: plain %.3f s, boost after each shift %.3f s (%.3f s gained), "
                    "ice slip after each shift %.3f s (%.3f s lost)\n",
                    c.name, plain, boosted, plain - boosted, slipped, slipped - plain);
        // Both differences are arranged so that the expected outcome is positive. The same car and
        // tire are used in all three runs, so only the consequence can account for the margin.
        EXPECT_GT(plain - boosted, 0.25f) << c.name;
        EXPECT_GT(slipped - plain, 0.5f) << c.name;
    }
}

TEST(Vehicle, WithTractionControlAPowerBoostNeverCostsTimeOnTiresThatCannotHoldIt) {
    // Tires well below what the engine can put down: left alone, the held throttle spins them
    // and the boost after a shift spins them harder; traction control trims the drive to the
    // tires' peak instead, so the boost helps where there is grip to spare and costs nothing
    // (within a step) where there is none, and the engine RPM keeps following the road.
    for (const CarOnTires& c :
         {CarOnTires{"hatchback", vptest::Hatchback(), 0.5f}, CarOnTires{"supercar", vptest::Supercar(), 0.8f}}) {
        float spinOff = 0, spinOn = 0, spinBoostOn = 0;
        const float plainOff = Run500WithConsequence(c.settings, c.tire, ShiftConsequence::NONE, false, &spinOff);
        // Printed for comparison only; without traction control no claim is made about whether the
        // boost helps.
        const float boostedOff = Run500WithConsequence(c.settings, c.tire, ShiftConsequence::BOOST, false);
        const float plainOn = Run500WithConsequence(c.settings, c.tire, ShiftConsequence::NONE, true, &spinOn);
        const float boostedOn = Run500WithConsequence(c.settings, c.tire, ShiftConsequence::BOOST, true, &spinBoostOn);
        std::printf("%s on tire %.1f, 500 m: without traction control plain %.3f s, boosted %.3f s (spinning %.2f s); "
                    "with it plain %.3f s, boosted %.3f s (spinning %.2f s, %.2f s boosted)\n",
                    c.name, c.tire, plainOff, boostedOff, spinOff, plainOn, boostedOn, spinOn, spinBoostOn);
        // One-sided: the boosted run may be quicker by any amount but slower by less than 0.05 s.
        EXPECT_LT(boostedOn, plainOn + 0.05f) << c.name << ": at most a step's worth";
        EXPECT_LT(plainOn, plainOff) << c.name << ": spun power is lost time";
        // The strict comparison also requires some spin without traction control: were spinOff
        // zero, 0 < 0 would fail, so the test cannot pass on tires that never let go.
        EXPECT_LT(spinOn, spinOff * 0.5f) << c.name;
    }
}

TEST(Vehicle, TractionControlCannotHoldBackAFlywheelRevvedFarAboveTheLaunchRPM) {
    // Launched at the clutch's launch RPM the plates slip the engine down to it and traction
    // control keeps the tires at their peak; revved to the top first, the flywheel's dump bites
    // harder than the tires hold, they spin, and the start loses time to the first 100 m.
    for (const CarOnTires& c :
         {CarOnTires{"hatchback", vptest::Hatchback(), 1.0f}, CarOnTires{"supercar", vptest::Supercar(), 1.0f}}) {
        // Uses a new car for each launch so that heat of the moment such as RPM or gear cannot
        // leak from one to the next. The strip is cut to 100 m because that is where a bad start
        // shows.
        auto launch = [&](float launchRPM, float& spinSec) {
            vp::Vehicle v(c.settings);
            vptest::RaceSetUp(v, c.tire);
            v.TractionControlEnabled = true;
            vp::ProvingGroundOptions options;
            options.DistanceM = 100.0f;
            options.LaunchRPM = launchRPM;
            const vp::ProvingGroundResult r = vp::ProvingGround::Run(v, options);
            spinSec = r.WheelSpinSec;
            return r.Time100mSec;
        };
        // Never driven; it exists to read the launch RPM. RaceSetUp has to come first because it
        // recomputes the engine's peaks.
        vp::Vehicle probe(c.settings);
        vptest::RaceSetUp(probe, c.tire);
        float spinAtLaunchRPM = 0.0f, spinAtTop = 0.0f;
        const float atLaunchRPM = launch(probe.GetEngine().PeakTorqueRPM(), spinAtLaunchRPM);
        const float atTop = launch(probe.GetEngine().Settings().MaxRPM, spinAtTop);
        std::printf("%s, 100 m: launched at the launch RPM %.3f s (spinning %.2f s), at the top %.3f s (%.2f s)\n",
                    c.name, atLaunchRPM, spinAtLaunchRPM, atTop, spinAtTop);
        // An exact zero, so any recorded spin at the launch RPM fails.
        EXPECT_EQ(spinAtLaunchRPM, 0.0f) << c.name;
        EXPECT_GT(spinAtTop, 0.1f) << c.name;
        EXPECT_GT(atTop, atLaunchRPM) << c.name;
    }
}

TEST(Vehicle, IceSpinsTheWheelsAndRaisesTheWheelSpinFlag) {
    vp::Vehicle v(vptest::Hatchback());
    vptest::RaceSetUp(v);
    v.Inputs.Throttle = 1.0f;
    v.ShiftInto(1);
    RunFor(v, 2.0f);
    // Establishes that this throttle in first does not spin the tires on normal grip, so the flag
    // raised later can only come from the ice.
    EXPECT_FALSE(v.IsWheelSpinning());
    const float speedBefore = v.SpeedMps();

    v.GroundDetectionEnabled = false;   // otherwise the road would hand back tarmac
    for (vp::Wheel& w : v.Wheels()) {
        w.Friction().ActivePreset = &vp::FrictionPreset::Ice();
        w.Friction().ForwardForceCoefficient = 0.01f;
        w.Friction().ForwardSlipCoefficient = 2.0f;
    }
    RunFor(v, 0.8f);
    EXPECT_TRUE(v.IsWheelSpinning());
    EXPECT_GT(v.GetEngine().RPM(), 6500.0f);   // the engine runs away to its top
    // Allows 0.3 m/s over 0.8 s, under 0.4 m/s² at full throttle: the engine's work goes into the
    // wheels, not the car.
    EXPECT_LT(v.SpeedMps(), speedBefore + 0.3f);
    for (const vp::Wheel& w : v.Wheels()) {
        if (w.Settings().Driven) {
            // Angular velocity times radius is the speed of the tread, here more than twice that
            // of the road. Undriven wheels are skipped since the engine does not turn them.
            EXPECT_GT(w.AngularVelocity() * w.Settings().RadiusM, v.SpeedMps() * 2.0f);
        }
    }

    for (vp::Wheel& w : v.Wheels()) {   // grip back: the tires catch the road again
        // Ground detection is still off, so the preset has to be put back by hand along with both
        // coefficients.
        w.Friction().ActivePreset = &vp::FrictionPreset::Tarmac();
        w.Friction().ForwardForceCoefficient = 1.0f;
        w.Friction().ForwardSlipCoefficient = 0.3f;
    }
    RunFor(v, 3.0f);
    EXPECT_FALSE(v.IsWheelSpinning());
    EXPECT_GT(v.SpeedMps(), speedBefore + 4.0f);
}

TEST(Vehicle, SandIsSlowerThanTarmacAndIceSlowerStill) {
    float previous = 0.0f;
    for (const vp::FrictionPreset* preset :
         {&vp::FrictionPreset::Tarmac(), &vp::FrictionPreset::Sand(), &vp::FrictionPreset::Ice()}) {
        vp::Vehicle v(vptest::Supercar());
        vptest::RaceSetUp(v, 1.6f);
        // Ignores the position, so the whole strip is one surface. The tire coefficient is the
        // same in all three runs, leaving the preset as the only difference.
        v.SetSurfaceProvider([preset](float) { return preset; });
        vp::ProvingGroundOptions options;
        options.DistanceM = 200.0f;
        options.MaxTimeSec = 60.0f;
        const vp::ProvingGroundResult r = vp::ProvingGround::Run(v, options);
        // Stops here if the car runs out of time, since the time of an unfinished run says nothing
        // about the order of the surfaces.
        ASSERT_TRUE(r.Finished) << preset->Name();
        EXPECT_GT(r.FinishTimeSec, previous + 0.3f) << preset->Name();
        EXPECT_EQ(v.Wheels()[0].Friction().ActivePreset, preset);
        previous = r.FinishTimeSec;
    }
}

TEST(Vehicle, GroundDetectionFollowsTheRoadUntilSwitchedOff) {
    vp::Vehicle v(vptest::Hatchback());
    // A wheel has no detected surface until a provider is set and a step has been taken.
    EXPECT_FALSE(v.Wheels()[0].HasSurfacePreset());
    v.SetSurfaceProvider([](float z) { return z < 5.0f ? &vp::FrictionPreset::Tarmac() : &vp::FrictionPreset::Sand(); });
    v.Step(0.02f);
    for (const vp::Wheel& w : v.Wheels()) {
        ASSERT_TRUE(w.HasSurfacePreset());
        EXPECT_EQ(w.Friction().ActivePreset, &vp::FrictionPreset::Tarmac());
    }
    v.GroundDetectionEnabled = false;
    for (vp::Wheel& w : v.Wheels()) {
        w.Friction().ActivePreset = &vp::FrictionPreset::Ice();
    }
    // The provider calls 50 m sand. With detection off, the step must leave both values alone: the
    // hand-set ice stays active and the detected surface stays at the last one seen, tarmac.
    v.SetPositionZM(50.0f);
    v.Step(0.02f);
    for (const vp::Wheel& w : v.Wheels()) {
        EXPECT_EQ(w.Friction().ActivePreset, &vp::FrictionPreset::Ice());
        EXPECT_EQ(w.SurfacePreset(), &vp::FrictionPreset::Tarmac());
    }
    v.GroundDetectionEnabled = true;
    v.Step(0.02f);
    EXPECT_EQ(v.Wheels()[0].SurfacePreset(), &vp::FrictionPreset::Sand());
    EXPECT_EQ(v.Wheels()[0].Friction().ActivePreset, &vp::FrictionPreset::Sand());
}

TEST(Vehicle, ABrakingForceAgainstVelocitySlowsInProportionToSpeed) {
    // Coasting in neutral at two speeds, with and without the force; the force's own share of
    // the slow-down is proportional to speed. At rest it does nothing.
    auto speedLoss = [](float speed, bool push) {
        vp::Vehicle v(vptest::Hatchback());
        v.SetSpeedMps(speed);
        for (int i = 0; i < 10; ++i) {
            if (push) {
                // Recomputed from the current speed before each step, so the force fades as the
                // car slows. By itself on 1150 kg it removes 3000 × 0.02 / 1150, about 5.2%, of
                // the speed per step: roughly 4.15 m/s of 10 after ten steps, and three times that
                // from 30.
                v.AddForce(-v.SpeedMps() * 3000.0f);
            }
            v.Step(0.02f);
        }
        return speed - v.SpeedMps();
    };
    // Subtracting the plain coasting loss takes out drag and rolling resistance, which do not grow
    // in proportion to speed.
    const float slow = speedLoss(10.0f, true) - speedLoss(10.0f, false);
    const float fast = speedLoss(30.0f, true) - speedLoss(30.0f, false);
    EXPECT_GT(slow, 3.0f);
    EXPECT_NEAR(fast / slow, 3.0f, 0.15f);
    EXPECT_EQ(speedLoss(0.0f, true), 0.0f);
}

TEST(Vehicle, BrakesStopTheCarAndHoldItAgainstTheEngine) {
    vp::Vehicle v(vptest::Hatchback());
    v.SetSpeedMps(100.0f / 3.6f);
    v.Inputs.Brake = 1.0f;
    const float start = v.PositionZM();
    RunFor(v, 6.0f);
    // Exactly zero: the brakes must bring the car to rest without leaving a creep or pushing it
    // backwards.
    EXPECT_EQ(v.SpeedMps(), 0.0f);
    // From 27.8 m/s, stopping in 25 to 70 m means an average deceleration between about 15.4 and
    // 5.5 m/s².
    EXPECT_GT(v.PositionZM() - start, 25.0f);
    EXPECT_LT(v.PositionZM() - start, 70.0f);

    v.Inputs.Throttle = 1.0f;   // revving on the brake in neutral: the car stays put
    RunFor(v, 2.0f);
    EXPECT_EQ(v.SpeedMps(), 0.0f);
    EXPECT_GT(v.GetEngine().RPM(), 4000.0f);
}

TEST(Vehicle, TopSpeedIsSetByDragAndRollingResistance) {
    vp::VehicleSettings s = vptest::Hatchback();
    vp::Vehicle v(s);
    vptest::RaceSetUp(v);
    vp::ProvingGroundOptions options;
    options.DistanceM = 6000.0f;
    options.MaxTimeSec = 200.0f;
    const vp::ProvingGroundResult r = vp::ProvingGround::Run(v, options);
    // Whether the run finished is not checked, because only the highest speed reached matters
    // here.
    EXPECT_GT(r.TopSpeedKmh, 150.0f);
    EXPECT_LT(r.TopSpeedKmh, 215.0f);

    s.Body.DragCoefficient *= 2.0f;   // a brick is slower
    vp::Vehicle brick(s);
    vptest::RaceSetUp(brick);
    // Against drag alone, the speed a given power can hold varies with the cube root of the drag,
    // so doubling it leaves about 79%: 150 km/h would become 119, well past the 20 km/h margin.
    EXPECT_LT(vp::ProvingGround::Run(brick, options).TopSpeedKmh, r.TopSpeedKmh - 20.0f);
}

TEST(Vehicle, FullThrottleLaunchPullsAwayInTheTorqueBandAndRevsThroughThePowerBandInFirst) {
    // The race holds the throttle and drops into first: the clutch slips to hold the engine
    // near its peak-torque RPM until the driveline has caught up, then the engine pulls
    // through its band in first gear, so an up-shift near peak power is there to be made.
    vp::VehicleSettings heavy = vptest::Hatchback();
    // More than twice the hatchback's mass on the same engine, which makes the clutch work longest
    // before road speed catches up.
    heavy.Body.MassKg = 2600.0f;
    for (const CarOnTires& c : {CarOnTires{"hatchback", vptest::Hatchback(), 1.0f},
                                CarOnTires{"supercar", vptest::Supercar(), 1.6f}, CarOnTires{"heavy", heavy, 1.0f}}) {
        vp::Vehicle v(c.settings);
        vptest::RaceSetUp(v, c.tire);
        const float torqueRPM = v.GetEngine().PeakTorqueRPM();
        const float powerRPM = v.GetEngine().PeakPowerRPM();
        v.Inputs.Throttle = 1.0f;
        v.ShiftInto(1);
        float lowestMoving = 1e9f;
        float lowest = 1e9f;
        float speedAtHalfPast1 = 0.0f;
        // Negative means not reached yet; setting it also ends the loop.
        float timeAtPowerRPM = -1.0f;
        for (float t = 0.02f; t < 10.0f && timeAtPowerRPM < 0.0f; t += 0.02f) {
            v.Step(0.02f);
            const float rpm = v.GetEngine().RPM();
            lowest = std::min(lowest, rpm);
            if (v.SpeedMps() > 1.0f) {
                lowestMoving = std::min(lowestMoving, rpm);
            }
            // The margin over 1.5 absorbs rounding in t, so the last speed kept is the one at 1.5
            // s.
            if (t < 1.51f) {
                speedAtHalfPast1 = v.SpeedMps();
            }
            // The clutch must be locked as well, since a slipping one lets the engine reach this
            // RPM without the road speed to match.
            if (rpm >= powerRPM && v.GetClutch().IsLocked()) {
                timeAtPowerRPM = t;
            }
            // Checked on every step, so a gear change during the pull cannot be what brings the
            // RPM about.
            ASSERT_EQ(v.GetTransmission().TargetGear(), 1) << c.name;
        }
        EXPECT_GT(lowest, v.GetEngine().Settings().IdleRPM * 0.8f) << c.name;   // never stalls
        EXPECT_GT(lowestMoving, torqueRPM * 0.85f) << c.name;                   // never bogs once rolling
        EXPECT_GT(speedAtHalfPast1, 0.5f) << c.name;                            // moving off
        EXPECT_GT(timeAtPowerRPM, 0.0f) << c.name << ": peak-power RPM on road speed in first";
    }
}

TEST(Vehicle, ClutchSizedToItsEngineCarriesTheGamesPowerBoost) {
    // A locked clutch at 1.05 x peak torque must not swallow the 1.5x power the race gives
    // after a perfect shift: it follows the engine it is sized to.
    vp::Vehicle v(vptest::Hatchback());
    vptest::RaceSetUp(v);
    v.Inputs.Throttle = 1.0f;
    v.ShiftInto(1);
    RunFor(v, 3.0f);
    v.ShiftUp();
    RunFor(v, 3.0f);
    // Both are preconditions: a shift still under way or a slipping clutch would distort the speed
    // gains compared below.
    ASSERT_EQ(v.GetTransmission().Gear(), 2);
    ASSERT_TRUE(v.GetClutch().IsLocked());
    const vp::Vehicle::State before = v.SaveState();
    const float basePower = v.GetEngine().MaxPowerKw();
    auto gainOverHalfASecond = [&](float powerFactor) {
        // Puts the car back to the same speed, gear and RPM for each measurement. Power is set
        // after the restore, so the factor holds whatever the saved state contains.
        v.RestoreState(before);
        v.GetEngine().SetMaxPowerKw(basePower * powerFactor);
        const float speed = v.SpeedMps();
        bool stayedLocked = true;
        for (int i = 0; i < 25; ++i) {
            v.Step(0.02f);
            stayedLocked = stayedLocked && v.GetClutch().IsLocked();
        }
        // Covers all 25 steps, not just the last, so a brief slip that locks again still fails.
        EXPECT_TRUE(stayedLocked) << powerFactor;
        return v.SpeedMps() - speed;
    };
    const float plain = gainOverHalfASecond(1.0f);
    const float boosted = gainOverHalfASecond(1.5f);
    EXPECT_GT(boosted, plain * 1.35f);
}

TEST(Vehicle, SameInputsGiveTheSameRunAndASavedStateReplaysIt) {
    auto drive = [](vp::Vehicle& v, int steps, int offset) {
        for (int i = 0; i < steps; ++i) {
            // The offset continues the input pattern where an earlier call left off: 300 steps
            // from 0, then 200 from 300, see the same inputs as one drive of 500. The unequal
            // periods, 97 for throttle and 211 for brake, keep the mix changing.
            const int k = i + offset;
            v.Inputs.Throttle = (k % 97) < 80 ? 1.0f : 0.2f;
            v.Inputs.Brake = (k % 211) > 200 ? 0.5f : 0.0f;
            if (k % 60 == 59) {
                v.ShiftUp();
            }
            if (k % 50 == 10) {
                v.AddForce(-v.SpeedMps() * 3000.0f);
            }
            v.Step(0.02f);
        }
    };
    vp::Vehicle a(vptest::Supercar());
    vp::Vehicle b(vptest::Supercar());
    vptest::RaceSetUp(a, 1.6f);
    vptest::RaceSetUp(b, 1.6f);
    a.ShiftInto(1);
    b.ShiftInto(1);
    drive(a, 300, 0);
    drive(b, 300, 0);
    // Compared for exact equality, since the same steps must give the same floats; a tolerance
    // would hide small divergences that grow over a longer run.
    EXPECT_EQ(a.PositionZM(), b.PositionZM());
    EXPECT_EQ(a.SpeedMps(), b.SpeedMps());
    EXPECT_EQ(a.GetEngine().RPM(), b.GetEngine().RPM());
    EXPECT_EQ(a.GetTransmission().Gear(), b.GetTransmission().Gear());

    // Taken one step after the ShiftUp at k = 299, so the state has to carry whatever remains of
    // that shift. It must also stay unchanged while a drives on, before b loads it.
    const vp::Vehicle::State saved = a.SaveState();
    drive(a, 200, 300);
    const float aheadZ = a.PositionZM();
    b.RestoreState(saved);
    drive(b, 200, 300);
    EXPECT_EQ(b.PositionZM(), aheadZ);
    // Two cars that never moved would also agree, so this makes sure there was a real drive to
    // compare.
    EXPECT_GT(aheadZ, 100.0f);
}

}  // namespace
