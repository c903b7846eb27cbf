#pragma once
// What a template or catalogue sets for the gearbox: ratios, final drive, the kind of box and
// its automatic shift points, and how long a shift cuts the drive. Plain data beside the
// Transmission state; the game clears and refills the ratio lists for every race.

#include <vector>

namespace vp {

enum class TransmissionType {
    MANUAL = 0,                 // the driver (or the game) picks every gear
    AUTOMATIC_SEQUENTIAL = 1,   // shifts one gear at a time at UpShiftRPM / DownShiftRPM
};

struct TransmissionSettings {
    TransmissionType Type = TransmissionType::MANUAL;
    std::vector<float> ForwardGearRatios = {3.5f, 2.1f, 1.45f, 1.1f, 0.9f};   // > 0, first gear first
    std::vector<float> ReverseGearRatios = {3.3f};                            // > 0 (the sign is implied)
    float FinalDriveRatio = 3.9f;      // > 0
    float Efficiency = 0.92f;          // (0, 1]: share of engine torque reaching the wheels
    float ShiftTimeSec = 0.2f;         // s, >= 0: drive cut while the new gear goes in
    float UpShiftRPM = 6000.0f;        // RPM: automatic up-shift point
    float DownShiftRPM = 2000.0f;      // RPM: automatic down-shift point
    float AutoShiftHoldSec = 0.3f;     // s, >= 0: the automatic box stays this long in a new gear
};

}  // namespace vp
