#include "vehicles/ShiftJudgement.h"

#include "vehiclephysics/ShiftEvent.h"
#include "vehicles/VehicleInfo.h"

#include <algorithm>

float ShiftConsequence::PowerKwAt(float catalogueKw, float sinceShiftSec) const {
    if (!ChangesPower() || sinceShiftSec >= powerEaseBackSec) return catalogueKw;
    const float from = catalogueKw * powerRatio;
    const float t = std::max(sinceShiftSec, 0.0f) / powerEaseBackSec;
    return from + (catalogueKw - from) * engine::EvaluateEase(ShiftJudgement::POWER_EASE, t);
}

bool ShiftJudgement::IsJudged(const vp::ShiftEvent& shift, bool penaltySlipping) {
    return shift.IsUpShift && shift.FromGear >= 1 && !penaltySlipping;
}

ShiftChangeTiming ShiftJudgement::Judge(VehicleInfo& vehicle, int enteredGear, float fromRPM) {
    float min = 0.0f, max = 0.0f;
    vehicle.GetShiftZoneRange(enteredGear, ShiftChangeTiming::PERFECT, min, max);  // the zones of that gear
    return vehicle.GetShiftChangeTiming(fromRPM);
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
