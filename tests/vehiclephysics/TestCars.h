#pragma once
// Small fixtures for the vehicle physics tests: a modest hatchback and a supercar set up the
// way the race sets up a car (peaks recomputed, clutch at 1.05 × peak torque, limiter off).

#include "vehiclephysics/Vehicle.h"

#include <vector>

namespace vptest {

inline vp::VehicleSettings Hatchback() {
    vp::VehicleSettings s;
    s.Engine.MaxPowerKw = 80.0f;
    s.Engine.MaxRPM = 7000.0f;
    s.Engine.RevLimiterRPM = 7000.0f / 1.2f;
    s.Engine.RevLimiterEnabled = false;
    s.Body.MassKg = 1150.0f;
    s.Transmission.ForwardGearRatios = {3.6f, 2.1f, 1.4f, 1.05f, 0.85f};
    s.Transmission.FinalDriveRatio = 3.9f;
    return s;
}

inline vp::VehicleSettings Supercar() {
    vp::VehicleSettings s = Hatchback();
    s.Engine.MaxPowerKw = 480.0f;
    s.Body.MassKg = 1450.0f;
    s.Transmission.ForwardGearRatios = {3.1f, 2.2f, 1.7f, 1.35f, 1.1f, 0.92f, 0.78f};
    s.Transmission.FinalDriveRatio = 3.6f;
    return s;
}

inline void SetTire(vp::Vehicle& v, float forwardForce) {
    for (vp::Wheel& w : v.Wheels()) {
        w.Friction().ForwardForceCoefficient = forwardForce;
    }
}

// The race's set-up of a physics vehicle from catalogue-like values.
inline void RaceSetUp(vp::Vehicle& v, float tire = 1.0f) {
    v.GetEngine().RecomputePeaks();
    v.GetClutch().Settings().SlipTorquePeakFactor = 1.05f;
    SetTire(v, tire);
}

}  // namespace vptest
