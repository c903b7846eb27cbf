#include "vehiclephysics/Engine.h"

#include "vehiclephysics/Units.h"

#include <algorithm>

namespace vp {

namespace {
constexpr float MIN_POWER_KW = 0.001f;
constexpr float PEAK_SEARCH_STEP_RPM = 1.0f;
}  // namespace

Engine::Engine(const EngineSettings& settings_) : settings(settings_) {
    RecomputePeaks();
    rpm = settings.IdleRPM;
}

void Engine::SetMaxPowerKw(float powerKw) {
    settings.MaxPowerKw = std::max(powerKw, MIN_POWER_KW);
    RescaleTorque();
}

void Engine::RecomputePeaks() {
    const float lo = std::max(settings.IdleRPM, 1.0f);
    const float hi = std::max(settings.MaxRPM, lo + 1.0f);
    float bestPower = -1.0f;
    float bestTorque = -1.0f;
    for (float r = lo; r <= hi; r += PEAK_SEARCH_STEP_RPM) {
        const float shape = CurveShape(r / hi);
        const float power = shape * RpmToRadPerSec(r);
        // Strictly greater: the lowest RPM of a flat top is the peak.
        if (power > bestPower) {
            bestPower = power;
            peakPowerRPM = r;
        }
        if (shape > bestTorque) {
            bestTorque = shape;
            peakTorqueRPM = r;
        }
    }
    shapePowerPeak = std::max(bestPower, 1e-6f);
    shapeTorquePeak = std::max(bestTorque, 1e-6f);
    RescaleTorque();
}

float Engine::PeakPowerKw() const {
    return settings.MaxPowerKw * BoostMultiplier(1.0f);
}

float Engine::PeakTorqueNm() const {
    return shapeTorquePeak * torqueScale * BoostMultiplier(1.0f);
}

void Engine::SetRPM(float value) {
    rpm = std::max(value, 0.0f);
}

float Engine::AngularVelocity() const {
    return RpmToRadPerSec(rpm);
}

bool Engine::IsFuelCut() const {
    const float limit = settings.RevLimiterEnabled ? std::min(settings.RevLimiterRPM, settings.MaxRPM) : settings.MaxRPM;
    return rpm >= limit;
}

float Engine::FullThrottleTorque(float atRPM, float boostLevel) const {
    const float fraction = settings.MaxRPM > 0.0f ? atRPM / settings.MaxRPM : 0.0f;
    return CurveShape(fraction) * torqueScale * BoostMultiplier(boostLevel);
}

float Engine::Torque(float atRPM, float throttle) const {
    float t = std::clamp(throttle, 0.0f, 1.0f);
    // The idle governor opens the throttle a little as the engine falls below idle.
    if (atRPM < settings.IdleRPM) {
        t = std::max(t, std::clamp((settings.IdleRPM - atRPM) / 300.0f, 0.0f, 1.0f) * 0.4f);
    }
    const float limit = settings.RevLimiterEnabled ? std::min(settings.RevLimiterRPM, settings.MaxRPM) : settings.MaxRPM;
    const float drive = atRPM >= limit ? 0.0f : t * FullThrottleTorque(atRPM, boost);
    const float peak = shapeTorquePeak * torqueScale;
    const float fraction = settings.MaxRPM > 0.0f ? std::clamp(atRPM / settings.MaxRPM, 0.0f, 1.5f) : 0.0f;
    // Pumping and friction losses grow with speed; they vanish as the throttle opens fully
    // because the curve already is the net torque at full throttle.
    const float braking = (1.0f - t) * settings.EngineBrakeFraction * peak * (0.2f + 0.8f * fraction);
    return atRPM > 0.0f ? drive - braking : drive;
}

void Engine::UpdateBoost(float throttle, float dtSec) {
    const ForcedInductionSettings& fi = settings.ForcedInduction;
    if (!fi.Enabled) {
        boost = 0.0f;
        return;
    }
    const float target = std::clamp(throttle, 0.0f, 1.0f);
    if (boost < target) {
        boost = fi.SpoolUpTimeSec > 0.0f ? std::min(target, boost + dtSec / fi.SpoolUpTimeSec) : target;
    } else if (boost > target) {
        boost = fi.SpoolDownTimeSec > 0.0f ? std::max(target, boost - dtSec / fi.SpoolDownTimeSec) : target;
    }
}

float Engine::CurveShape(float rpmFraction) const {
    const std::vector<TorqueCurvePoint>& c = settings.TorqueCurve;
    if (c.empty()) {
        return 1.0f;
    }
    if (rpmFraction <= c.front().RpmFraction) {
        return c.front().TorqueFraction;
    }
    for (size_t i = 1; i < c.size(); ++i) {
        if (rpmFraction <= c[i].RpmFraction) {
            const float span = c[i].RpmFraction - c[i - 1].RpmFraction;
            const float t = span > 0.0f ? (rpmFraction - c[i - 1].RpmFraction) / span : 1.0f;
            return c[i - 1].TorqueFraction + (c[i].TorqueFraction - c[i - 1].TorqueFraction) * t;
        }
    }
    return c.back().TorqueFraction;
}

float Engine::BoostMultiplier(float boostLevel) const {
    // The maximum power is what the engine makes on full boost; off boost it makes that
    // divided by the gain.
    const ForcedInductionSettings& fi = settings.ForcedInduction;
    if (!fi.Enabled) {
        return 1.0f;
    }
    const float gain = std::max(fi.PowerGainMultiplier, 1.0f);
    return (1.0f + (gain - 1.0f) * std::clamp(boostLevel, 0.0f, 1.0f)) / gain;
}

void Engine::RescaleTorque() {
    // Power (W) = torque (N·m) × rad/s; the shape's best power point must give MaxPowerKw.
    torqueScale = settings.MaxPowerKw * 1000.0f / shapePowerPeak;
}

}  // namespace vp
