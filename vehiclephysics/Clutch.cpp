/*
 * Turns elapsed time into engagement: Disengage() opens the clutch, BeginEngage() sets a closing
 * rate, and Update() must then be called every step to move along it until engagement reaches 1
 * and the rate returns to 0.
 */
#include "vehiclephysics/Clutch.h"

#include <algorithm>

namespace vp {

float Clutch::SlipTorqueNm(float enginePeakTorqueNm) const {
    // A positive factor wins over the fixed torque: 1.05 behind a 400 N·m engine gives 420 N·m.
    if (settings.SlipTorquePeakFactor > 0.0f) {
        return settings.SlipTorquePeakFactor * std::max(enginePeakTorqueNm, 0.0f);
    }
    return std::max(settings.SlipTorqueNm, 0.0f);
}

void Clutch::Disengage() {
    engagement = 0.0f;
    engageRate = 0.0f;
    locked = false;
    launching = false;
}

void Clutch::BeginEngage(float engageTimeSec, bool launch) {
    launching = launch && settings.LaunchControl;
    if (engageTimeSec <= 0.0f) {
        engagement = 1.0f;
        engageRate = 0.0f;
        return;
    }
    // 0.8 s gives a rate of 1.25 per second, so a 0.1 s step adds 0.125.
    engageRate = 1.0f / engageTimeSec;
}

void Clutch::Update(float dtSec) {
    if (engageRate > 0.0f) {
        engagement = std::min(1.0f, engagement + engageRate * dtSec);
        if (engagement >= 1.0f) {
            engageRate = 0.0f;
        }
    }
}

void Clutch::SetLocked(bool value) {
    if (value && launching) {
        // The launch control has brought the plates together: the clutch is fully in.
        launching = false;
        engagement = 1.0f;
        engageRate = 0.0f;
    }
    locked = value;
}

}  // namespace vp
