#pragma once
// What a template sets for the clutch between the engine and the gearbox: how much torque it
// holds before it slips, how quickly it engages, and how it slips to pull away. Plain data
// beside the Clutch state.

namespace vp {

struct ClutchSettings {
    float SlipTorqueNm = 400.0f;        // N·m, >= 0: the torque it carries before slipping when fully engaged
    // > 0: the slip torque is this multiple of the engine's peak torque at its current maximum
    // power instead of SlipTorqueNm, so a clutch sized to its engine (the race uses 1.05) still
    // carries the engine's output while the game raises the power after a good shift.
    float SlipTorquePeakFactor = 0.0f;
    float LaunchEngageTimeSec = 0.8f;   // s, >= 0: engagement time when pulling away out of neutral
    float ShiftEngageTimeSec = 0.15f;   // s, >= 0: engagement time after a change between gears
    // Pulling away out of neutral the clutch slips to hold the engine at the launch RPM (at
    // full throttle; at idle with the throttle closed) until the gearbox side has caught up,
    // then locks: the engine neither bogs nor flares, and pulls away in its band of torque.
    bool LaunchControl = true;
    float LaunchRPM = 0.0f;             // RPM, >= 0: 0 means the engine's peak-torque RPM
};

}  // namespace vp
