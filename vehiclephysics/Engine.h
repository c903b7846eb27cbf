#pragma once
// The engine's running state beside its settings: RPM, turbo boost, and the characteristic
// figures (peak power and peak torque with their RPMs) recomputed on request. Owned by a
// Vehicle, which couples it to the clutch; it lives as long as the vehicle.
//
// The maximum power can be read and written at any time (the game raises and lowers it
// after each shift); writing it rescales the torque curve at once without moving the peaks.

#include "vehiclephysics/EngineSettings.h"

namespace vp {

class Engine {
public:
    explicit Engine(const EngineSettings& settings = {});

    EngineSettings& Settings() { return settings; }
    const EngineSettings& Settings() const { return settings; }

    float MaxPowerKw() const { return settings.MaxPowerKw; }
    void SetMaxPowerKw(float powerKw);   // kW, > 0; values <= 0 are clamped to a tiny power

    // Recomputes the torque scale and the peaks from the settings (power, RPM range, curve,
    // forced induction). Needed after changing anything but the maximum power.
    void RecomputePeaks();
    float PeakPowerRPM() const { return peakPowerRPM; }     // RPM
    float PeakTorqueRPM() const { return peakTorqueRPM; }   // RPM, < PeakPowerRPM for a sane curve
    // With forced induction these are the full-boost figures.
    float PeakPowerKw() const;     // kW
    float PeakTorqueNm() const;    // N·m

    float RPM() const { return rpm; }
    void SetRPM(float value);            // RPM, >= 0
    float AngularVelocity() const;       // rad/s
    float Boost() const { return boost; }   // [0, 1]: 0 no boost, 1 full boost
    bool IsFuelCut() const;              // at the limiter (or MaxRPM with the limiter off)

    // Net crank torque (N·m) at the given RPM and throttle with the current boost:
    // drive at full throttle, engine braking when closed, fuel cut at the limiter.
    float Torque(float atRPM, float throttle) const;
    // Full-throttle torque (N·m) at that RPM and boost, before limiters.
    float FullThrottleTorque(float atRPM, float boostLevel) const;

    // Advances the turbo's boost towards the throttle over its spool times.
    void UpdateBoost(float throttle, float dtSec);

    struct State {
        float RPM = 0.0f;
        float Boost = 0.0f;
    };
    State SaveState() const { return {rpm, boost}; }
    void RestoreState(const State& s) { rpm = s.RPM; boost = s.Boost; }

private:
    float CurveShape(float rpmFraction) const;
    float BoostMultiplier(float boostLevel) const;
    void RescaleTorque();

    EngineSettings settings;
    float rpm = 0.0f;
    float boost = 0.0f;
    float shapePowerPeak = 1.0f;   // max over the RPM range of shape × rad/s
    float shapeTorquePeak = 1.0f;  // max of shape over the RPM range
    float torqueScale = 0.0f;      // N·m per unit of shape
    float peakPowerRPM = 0.0f;
    float peakTorqueRPM = 0.0f;
};

}  // namespace vp
