/*
 * Pins the torque and power curve of the engine model, how its boost builds and fades, and where
 * free revving stops. Most tests question a bare engine built from settings; the last one steps a
 * whole vehicle in neutral. Peaks are stored results: an edit through Settings() leaves them as
 * they were until RecomputePeaks() runs, while SetMaxPowerKw rescales torque at once.
 */
#include "vehiclephysics/Engine.h"
#include "vehiclephysics/Units.h"
#include "vehiclephysics/Vehicle.h"

#include "TestCars.h"

#include <gtest/gtest.h>

namespace {

// Torque times angular speed gives watts, hence the division by 1000. Boost is passed as 0, so
// this reaches the rated power only for an engine without forced induction.
float PowerKwAt(const vp::Engine& e, float rpm) {
    return e.FullThrottleTorque(rpm, 0.0f) * vp::RpmToRadPerSec(rpm) / 1000.0f;
}

TEST(Engine, PeaksComeFromTheSettingsAndPeakTorqueSitsBelowPeakPower) {
    vp::EngineSettings s;
    s.MaxPowerKw = 150.0f;
    s.MaxRPM = 7000.0f;
    vp::Engine e(s);
    EXPECT_LT(e.PeakTorqueRPM(), e.PeakPowerRPM());
    EXPECT_LE(e.PeakPowerRPM(), s.MaxRPM);
    EXPECT_NEAR(PowerKwAt(e, e.PeakPowerRPM()), 150.0f, 0.5f);
    for (float rpm : {1500.0f, 3000.0f, e.PeakTorqueRPM(), 6500.0f, 7000.0f}) {
        EXPECT_LE(PowerKwAt(e, rpm), 150.5f) << rpm;
        EXPECT_LE(e.FullThrottleTorque(rpm, 0.0f), e.PeakTorqueNm() + 0.01f) << rpm;
    }

    // A higher-revving engine of the same shape has its peaks higher, after a recompute only.
    const float oldPowerRpm = e.PeakPowerRPM();
    e.Settings().MaxRPM = 9000.0f;
    EXPECT_EQ(e.PeakPowerRPM(), oldPowerRpm);
    e.RecomputePeaks();
    // The peak moves in proportion to MaxRPM: one at 5600 RPM would move to 7200.
    EXPECT_NEAR(e.PeakPowerRPM(), oldPowerRpm * 9000.0f / 7000.0f, 5.0f);
    EXPECT_NEAR(PowerKwAt(e, e.PeakPowerRPM()), 150.0f, 0.5f);
}

TEST(Engine, MaxPowerCanChangeAtAnyTimeWithoutMovingThePeaks) {
    vp::Engine e;
    const float powerRpm = e.PeakPowerRPM();
    const float torqueRpm = e.PeakTorqueRPM();
    const float torque = e.PeakTorqueNm();
    e.SetMaxPowerKw(e.MaxPowerKw() * 1.5f);
    EXPECT_EQ(e.PeakPowerRPM(), powerRpm);
    EXPECT_EQ(e.PeakTorqueRPM(), torqueRpm);
    EXPECT_NEAR(e.PeakTorqueNm(), torque * 1.5f, 0.01f);
    // A negative power must not be taken over, whatever positive value the engine keeps instead.
    e.SetMaxPowerKw(-3.0f);
    EXPECT_GT(e.MaxPowerKw(), 0.0f);
}

TEST(Engine, TurboBoostBuildsOverItsSpoolTimeAndFallsOffThrottle) {
    vp::EngineSettings s;
    s.ForcedInduction = {true, vp::ForcedInductionType::TURBOCHARGER, 1.4f, 1.0f, 0.3f};
    vp::Engine e(s);
    // Full boost gives the rated power; no boost that divided by the gain.
    EXPECT_NEAR(e.PeakTorqueNm() / e.FullThrottleTorque(e.PeakTorqueRPM(), 0.0f), 1.4f, 1e-3f);
    EXPECT_NEAR(e.PeakTorqueNm(), e.FullThrottleTorque(e.PeakTorqueRPM(), 1.0f), 1e-3f);
    EXPECT_NEAR(e.PeakPowerKw(), s.MaxPowerKw, 1e-3f);

    // 25 steps of 0.02 s are half of the 1.0 s spool time, so boost is near 0.5. The 30 steps
    // after that bring the total to 1.1 s, which shows that boost stops at exactly 1.
    for (int i = 0; i < 25; ++i) {
        e.UpdateBoost(1.0f, 0.02f);
    }
    EXPECT_NEAR(e.Boost(), 0.5f, 0.02f);
    const float halfBoost = e.Torque(4000.0f, 1.0f);
    for (int i = 0; i < 30; ++i) {
        e.UpdateBoost(1.0f, 0.02f);
    }
    EXPECT_FLOAT_EQ(e.Boost(), 1.0f);
    EXPECT_GT(e.Torque(4000.0f, 1.0f), halfBoost);
    for (int i = 0; i < 20; ++i) {
        e.UpdateBoost(0.0f, 0.02f);
    }
    EXPECT_FLOAT_EQ(e.Boost(), 0.0f);

    vp::Engine plain;   // no forced induction: never any boost
    plain.UpdateBoost(1.0f, 5.0f);
    EXPECT_EQ(plain.Boost(), 0.0f);
}

TEST(Engine, FreeRevvingInNeutralStopsAtTheLimiterOrAtMaxRpm) {
    struct Case {
        bool limiter;
        float lowest;
        float highest;
    };
    // The hatchback's limiter sits at 7000 / 1.2, about 5833 RPM, inside the first window; the
    // second window surrounds its MaxRPM of 7000.
    for (const Case c : {Case{true, 5700.0f, 6000.0f}, Case{false, 6800.0f, 7100.0f}}) {
        vp::VehicleSettings s = vptest::Hatchback();
        s.Engine.RevLimiterEnabled = c.limiter;
        vp::Vehicle v(s);
        v.Inputs.Throttle = 1.0f;
        float highest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            v.Step(0.02f);
            highest = std::max(highest, v.GetEngine().RPM());
        }
        EXPECT_GT(highest, c.lowest) << c.limiter;
        EXPECT_LT(highest, c.highest) << c.limiter;
        EXPECT_EQ(v.SpeedMps(), 0.0f);   // neutral: nothing reaches the wheels
    }
}

}  // namespace
