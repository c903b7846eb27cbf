/*
 * Decides whether an up-shift counts, grades it by its RPM and turns the grade into a power change
 * or a tire slip. The steps chain as IsJudged, Judge, Effective, ConsequenceOf, and the resulting
 * ShiftConsequence gives the power at a moment after the shift. Nothing is stored here, but Judge
 * and DownShiftHelps recompute the zones held by the VehicleInfo they are given.
 */
#include "vehicles/ShiftJudgement.h"

#include "vehiclephysics/ShiftEvent.h"
#include "vehicles/VehicleInfo.h"

#include <algorithm>

float ShiftConsequence::PowerKwAt(float catalogueKw, float sinceShiftSec) const {
    if (!ChangesPower() || sinceShiftSec >= powerEaseBackSec) return catalogueKw;
    const float from = catalogueKw * powerRatio;
    // A PERFECT shift at 200 kW starts from 300 kW; 1 s into its 2 s, t is 0.5, OutQuad gives 0.75
    // and the result is 225 kW. The early return above keeps a zero duration out of this division.
    const float t = std::max(sinceShiftSec, 0.0f) / powerEaseBackSec;
    return from + (catalogueKw - from) * engine::EvaluateEase(ShiftJudgement::POWER_EASE, t);
}

bool ShiftJudgement::IsJudged(const vp::ShiftEvent& shift, bool penaltySlipping) {
    return shift.IsUpShift && shift.FromGear >= 1 && !penaltySlipping;
}

ShiftChangeTiming ShiftJudgement::Judge(VehicleInfo& vehicle, int enteredGear, float fromRPM) {
    float min = 0.0f, max = 0.0f;
    // min and max go unused: the call is made for its side effect, since GetShiftChangeTiming
    // reads the zones computed last.
    vehicle.GetShiftZoneRange(enteredGear, ShiftChangeTiming::PERFECT, min, max);  // the zones of that gear
    return vehicle.GetShiftChangeTiming(fromRPM);
}

bool ShiftJudgement::DownShiftHelps(VehicleInfo& vehicle, int gear, float rpm, float roadRPM,
                                    const std::vector<float>& ratios) {
    const int top = static_cast<int>(ratios.size());
    if (gear < 2 || gear > top || ratios[static_cast<std::size_t>(gear - 1)] <= 0.0f) return false;
    auto shownGoodSpan = [&](int inGear, float& min, float& max) {
        const int judged = NextJudgedGear(inGear, top);
        vehicle.GetShiftZoneRange(judged == 0 ? inGear : judged, ShiftChangeTiming::GOOD, min, max);
    };
    float min = 0.0f, max = 0.0f;
    shownGoodSpan(gear, min, max);
    if (rpm >= min) return false;
    for (int lower = gear - 1; lower >= 1; --lower) {
        // At one road speed RPM scales with the ratio: 3000 RPM in a gear of 1.5 becomes 4500 in
        // one of 2.25.
        const float lowerRPM = roadRPM * ratios[static_cast<std::size_t>(lower - 1)] / ratios[static_cast<std::size_t>(gear - 1)];
        shownGoodSpan(lower, min, max);
        // Back in the zones, or as far towards them as the road speed allows without passing
        // them: after a hit the car crawls too slowly for any gear to reach them at once.
        if (lowerRPM <= max) return true;
    }
    return false;
}

ShiftChangeTiming ShiftJudgement::Effective(ShiftChangeTiming timing, bool tutorialMode) {
    return tutorialMode && timing != ShiftChangeTiming::PERFECT ? ShiftChangeTiming::GOOD : timing;
}

ShiftConsequence ShiftJudgement::ConsequenceOf(ShiftChangeTiming effective) {
    switch (effective) {
    case ShiftChangeTiming::TOO_EARLY: return {POWER_DOWN_RATIO, POWER_CHANGE_SEC_LV_2, 0.0f};
    case ShiftChangeTiming::EARLY: return {POWER_DOWN_RATIO, POWER_CHANGE_SEC_LV_1, 0.0f};
    case ShiftChangeTiming::GOOD: return {};
    case ShiftChangeTiming::PERFECT: return {POWER_UP_RATIO, POWER_CHANGE_SEC_LV_2, 0.0f};
    case ShiftChangeTiming::LATE: return {1.0f, 0.0f, SLIP_SEC_LV_1};
    case ShiftChangeTiming::TOO_LATE: return {1.0f, 0.0f, SLIP_SEC_LV_2};
    }
    return {};
}
