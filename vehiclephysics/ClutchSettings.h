#pragma once
// What a template sets for the clutch between the engine and the gearbox: how much torque it
// holds before it slips and how quickly it engages. Plain data beside the Clutch state.

namespace vp {

struct ClutchSettings {
    float SlipTorqueNm = 400.0f;        // N·m, >= 0: the torque it carries before slipping when fully engaged
    float LaunchEngageTimeSec = 0.8f;   // s, >= 0: engagement time when pulling away out of neutral
    float ShiftEngageTimeSec = 0.15f;   // s, >= 0: engagement time after a change between gears
};

}  // namespace vp
