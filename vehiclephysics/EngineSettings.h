#pragma once
// What a template or catalogue sets for an engine: power, RPM range, rev limiter, the shape
// of its torque curve and its forced induction. Plain data; Engine holds the running state
// beside it and reads these on every step, so the game may change them at any time
// (call Engine::RecomputePeaks() after changing the RPM range or the curve).

#include <vector>

namespace vp {

enum class ForcedInductionType { TURBOCHARGER = 0 };

struct ForcedInductionSettings {
    bool Enabled = false;
    ForcedInductionType Type = ForcedInductionType::TURBOCHARGER;
    float PowerGainMultiplier = 1.0f;   // >= 1: full boost makes this many times the power of no boost (1.3 = +30 %)
    float SpoolUpTimeSec = 1.0f;        // s, >= 0: time from no boost to full boost at full throttle
    float SpoolDownTimeSec = 0.3f;      // s, >= 0: time from full boost to none off throttle
};

// One point of the torque curve's shape: engine RPM as a fraction of MaxRPM, torque as a
// fraction of the curve's highest value.
struct TorqueCurvePoint {
    float RpmFraction = 0.0f;      // [0, 1]
    float TorqueFraction = 0.0f;   // [0, 1]
};

struct EngineSettings {
    float MaxPowerKw = 100.0f;      // kW, > 0: peak power (on full boost with forced induction)
    float MaxRPM = 7000.0f;         // RPM, > IdleRPM: the engine's hard top; no drive above it
    float RevLimiterRPM = 6500.0f;  // RPM, <= MaxRPM: fuel cut when the limiter is on
    bool RevLimiterEnabled = true;
    float IdleRPM = 900.0f;         // RPM, > 0: the idle governor keeps the engine here
    float InertiaKgm2 = 0.2f;       // kg·m², > 0: crank, flywheel and clutch plate
    float EngineBrakeFraction = 0.25f;  // [0, 1]: closed-throttle drag as a fraction of peak torque at MaxRPM
    // The torque curve's shape, sorted by RPM fraction. Peak torque sits below peak power
    // because power is torque times speed.
    std::vector<TorqueCurvePoint> TorqueCurve = {
        {0.0f, 0.50f}, {0.15f, 0.66f}, {0.3f, 0.82f}, {0.45f, 0.95f}, {0.58f, 1.0f},
        {0.7f, 0.97f}, {0.8f, 0.92f}, {0.9f, 0.80f}, {1.0f, 0.62f}};
    ForcedInductionSettings ForcedInduction;
};

}  // namespace vp
