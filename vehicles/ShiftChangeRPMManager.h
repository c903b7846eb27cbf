#pragma once
// The seven RPM zones of one gear around the engine's peak-power RPM (too early, early, good,
// perfect, good, late, too late) and the judgement of an up-shift's RPM against them. The
// zones narrow as the gear rises. Owned by a VehicleInfo; it holds the borders of the gear of
// the latest Init and no gear number of its own. All arithmetic is single precision, in the
// order the tuning was done in, so the borders land on exactly the same floats every time.

#include "vehicles/ShiftChangeTiming.h"

class ShiftChangeRPMManager {
public:
    // Recomputes every border for gearPos (0 = neutral). peakTorqueRPM takes no part.
    void Init(float maxRPM, float peakPowerRPM, float peakTorqueRPM, int gearPos);
    ShiftChangeTiming GetShiftChangeTiming(float targetRPM) const;
    ShiftChangeRPMManager Clone() const { return *this; }

    // Borders in RPM, contiguous from 0 to the engine's maximum.
    float TooEarlyFrom = 0, TooEarlyTo = 0;
    float EarlyFrom = 0, EarlyTo = 0;
    float Good_1_From = 0, Good_1_To = 0;  // GOOD below PERFECT
    float PerfectFrom = 0, PerfectTo = 0;
    float Good_2_From = 0, Good_2_To = 0;  // GOOD above PERFECT
    float LateFrom = 0, LateTo = 0;
    float TooLateFrom = 0, TooLateTo = 0;
};
