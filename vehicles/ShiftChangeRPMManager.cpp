#include "vehicles/ShiftChangeRPMManager.h"

#include <algorithm>

#include "core/CO.h"

void ShiftChangeRPMManager::Init(float maxRPM, float peakPowerRPM, float /*peakTorqueRPM*/, int gearPos) {
    const float base = maxRPM * CO::SHIFT_ZONE_WIDTH_PERCENT;
    float width = base - base * static_cast<float>(gearPos) * CO::SHIFT_ZONE_ADJUST_NUM;
    width = std::max(width, CO::SHIFT_ZONE_MIN_WIDTH);

    // Step by step from the peak outwards; each border is one more width away.
    const float perfectFrom = peakPowerRPM - width;
    const float goodFrom = perfectFrom - width;
    const float earlyFrom = goodFrom - width;
    const float perfectTo = width + peakPowerRPM;
    const float goodTo = perfectTo + width;
    const float lateTo = goodTo + width;

    TooEarlyFrom = 0;
    TooEarlyTo = earlyFrom;
    EarlyFrom = earlyFrom;
    EarlyTo = goodFrom;
    Good_1_From = goodFrom;
    Good_1_To = perfectFrom;
    PerfectFrom = perfectFrom;
    PerfectTo = perfectTo;
    Good_2_From = perfectTo;
    Good_2_To = goodTo;
    LateFrom = goodTo;
    LateTo = lateTo;
    TooLateFrom = lateTo;
    TooLateTo = maxRPM;
}

ShiftChangeTiming ShiftChangeRPMManager::GetShiftChangeTiming(float x) const {
    // Below the peak a zone owns its lower border, above the peak its upper one.
    if (PerfectFrom <= x && x <= PerfectTo) return ShiftChangeTiming::PERFECT;
    if (Good_1_From <= x && x < Good_1_To) return ShiftChangeTiming::GOOD;
    if (EarlyFrom <= x && x < EarlyTo) return ShiftChangeTiming::EARLY;
    if (x < TooEarlyTo) return ShiftChangeTiming::TOO_EARLY;
    if (Good_2_From < x && x <= Good_2_To) return ShiftChangeTiming::GOOD;
    if (x > LateFrom) return x <= LateTo ? ShiftChangeTiming::LATE : ShiftChangeTiming::TOO_LATE;
    return ShiftChangeTiming::GOOD;  // only a NaN gets here
}
