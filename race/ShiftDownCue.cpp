#include "race/ShiftDownCue.h"

#include "vehicles/ShiftJudgement.h"

bool ShiftDownCue::Update(float dt, float speedMps, float rpm, float roadRPM, int gear, VehicleInfo& vehicle,
                          const std::vector<float>& gearRatios) {
    if (dt <= 0.0f) return shown;  // the game stands still
    // A frame without a physics step leaves the speed as it was: that neither starts nor ends
    // a slow-down.
    if (lastSpeed >= 0.0f) {
        if (speedMps < lastSpeed) slowingSec += dt;
        else if (speedMps > lastSpeed) slowingSec = 0.0f;
    }
    lastSpeed = speedMps;
    const bool helps = ShiftJudgement::DownShiftHelps(vehicle, gear, rpm, roadRPM, gearRatios);
    if (!helps) shown = false;
    else if (slowingSec >= SLOWING_SEC) shown = true;
    return shown;
}

void ShiftDownCue::Reset() {
    shown = false;
    lastSpeed = -1.0f;
    slowingSec = 0.0f;
}
