#include "vehiclephysics/ProvingGround.h"

#include "vehiclephysics/Units.h"

#include <algorithm>

namespace vp {

namespace {

constexpr float PRE_START_SEC = 3.0f;   // s of revving against the brake before a launch
constexpr float KMH_100 = 100.0f;

// Time at which a quantity crossed a mark between two steps, by linear interpolation.
float Crossing(float t0, float a0, float t1, float a1, float mark) {
    return a1 > a0 ? t0 + (t1 - t0) * (mark - a0) / (a1 - a0) : t1;
}

}  // namespace

ProvingGroundResult ProvingGround::Run(Vehicle& vehicle, const ProvingGroundOptions& options) {
    ProvingGroundResult result;
    const float dt = options.StepSec > 0.0f ? options.StepSec : 0.02f;
    std::vector<float> shiftRPMs = options.ShiftRPMs;
    if (shiftRPMs.empty()) {
        shiftRPMs.push_back(vehicle.GetEngine().PeakPowerRPM());
    }

    // Before the start: in neutral on the brake, revving to the launch RPM if one is asked for.
    vehicle.Inputs.Brake = 1.0f;
    for (float t = 0.0f; options.LaunchRPM > 0.0f && t < PRE_START_SEC; t += dt) {
        vehicle.Inputs.Throttle = vehicle.GetEngine().RPM() < options.LaunchRPM ? 1.0f : 0.0f;
        vehicle.Step(dt);
    }

    const float startZ = vehicle.PositionZM();
    float timeSec = 0.0f;
    const int listener = vehicle.GetTransmission().AddShiftListener([&](const ShiftEvent& e) {
        result.Shifts.push_back({timeSec, e.FromGear, e.ToGear, e.FromRPM, MpsToKmh(vehicle.SpeedMps())});
    });
    vehicle.Inputs.Brake = 0.0f;
    vehicle.Inputs.Throttle = 1.0f;
    vehicle.ShiftInto(1);

    float lastDistance = 0.0f;
    float lastKmh = MpsToKmh(vehicle.SpeedMps());
    while (timeSec < options.MaxTimeSec) {
        Transmission& box = vehicle.GetTransmission();
        if (options.Shift == ProvingGroundOptions::ShiftMode::AT_RPM && !box.IsShifting() && box.Gear() >= 1 &&
            box.Gear() < box.ForwardGearCount() && vehicle.GetClutch().IsLocked() && !vehicle.IsWheelSpinning()) {
            // A driver shifts on the road speed's RPM: a slipping clutch or spinning tires
            // rev the engine without the car being there yet.
            const size_t index = std::min(static_cast<size_t>(box.Gear() - 1), shiftRPMs.size() - 1);
            if (vehicle.GetEngine().RPM() >= shiftRPMs[index]) {
                vehicle.ShiftUp();
            }
        }
        vehicle.Step(dt);
        const float t0 = timeSec;
        timeSec += dt;
        if (options.AfterStep) {
            options.AfterStep(vehicle, timeSec);
        }
        const float distance = vehicle.PositionZM() - startZ;
        const float kmh = MpsToKmh(vehicle.SpeedMps());
        result.TopSpeedKmh = std::max(result.TopSpeedKmh, kmh);
        if (vehicle.IsWheelSpinning()) {
            result.WheelSpinSec += dt;
        }
        if (result.ZeroTo100Sec < 0.0f && kmh >= KMH_100) {
            result.ZeroTo100Sec = Crossing(t0, lastKmh, timeSec, kmh, KMH_100);
        }
        if (result.Time100mSec < 0.0f && distance >= 100.0f) {
            result.Time100mSec = Crossing(t0, lastDistance, timeSec, distance, 100.0f);
            result.Speed100mKmh = kmh;
        }
        if (result.Time200mSec < 0.0f && distance >= 200.0f) {
            result.Time200mSec = Crossing(t0, lastDistance, timeSec, distance, 200.0f);
            result.Speed200mKmh = kmh;
        }
        if (distance >= options.DistanceM) {
            result.Finished = true;
            result.FinishTimeSec = Crossing(t0, lastDistance, timeSec, distance, options.DistanceM);
            result.FinishSpeedKmh = kmh;
            break;
        }
        lastDistance = distance;
        lastKmh = kmh;
    }
    vehicle.GetTransmission().RemoveShiftListener(listener);
    return result;
}

}  // namespace vp
