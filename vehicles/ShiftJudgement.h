#pragma once
// What an up-shift is worth: which shifts are judged, and what each timing does to the car —
// a power boost or cut that eases back to the catalogue power, or a tire slip without
// throttle on icy grip. The race's shift judge applies it to the player's car; the
// proving-ground tool applies the same consequences to the car it measures. Stateless.

#include "engine/tween/Ease.h"
#include "vehicles/ShiftChangeTiming.h"

#include <vector>

namespace vp {
struct ShiftEvent;
}

// The consequence of one judged up-shift.
struct ShiftConsequence {
    float powerRatio = 1.0f;        // engine power × this at once (1: unchanged)
    float powerEaseBackSec = 0.0f;  // s over which the power eases back to the catalogue value
    float slipSec = 0.0f;           // s of tire slip without throttle (0: none)

    bool ChangesPower() const { return powerEaseBackSec > 0.0f; }
    // The engine's maximum power `sinceShiftSec` after the shift, for a catalogue power of
    // `catalogueKw` (kW); the catalogue power once the ease-back is over.
    float PowerKwAt(float catalogueKw, float sinceShiftSec) const;
};

class VehicleInfo;

class ShiftJudgement {
public:
    static constexpr float POWER_UP_RATIO = 1.5f;      // PERFECT
    static constexpr float POWER_DOWN_RATIO = 0.8f;    // EARLY and TOO_EARLY
    static constexpr float POWER_CHANGE_SEC_LV_1 = 1.0f;  // s, EARLY's cut eases back
    static constexpr float POWER_CHANGE_SEC_LV_2 = 2.0f;  // s, TOO_EARLY's cut and PERFECT's boost
    static constexpr engine::Ease POWER_EASE = engine::Ease::OutQuad;  // how a boost or cut eases back
    static constexpr float SLIP_SEC_LV_1 = 0.8f;  // s, after a LATE shift
    static constexpr float SLIP_SEC_LV_2 = 1.5f;  // s, after a TOO_LATE shift
    // The tires while slipping (icy grip), and their normal values.
    static constexpr float SLIP_FORWARD_FORCE_COEFFICIENT = 0.01f;
    static constexpr float SLIP_FORWARD_SLIP_COEFFICIENT = 2.0f;
    static constexpr float NORMAL_FORWARD_SLIP_COEFFICIENT = 0.3f;
    static constexpr float NORMAL_SIDE_SLIP_COEFFICIENT = 0.1f;
    static constexpr float NORMAL_SIDE_FORCE_COEFFICIENT = 4.0f;

    // Only the player's own up-shifts out of a gear are judged: the race itself puts the car
    // into first gear at the start (that one would fail every perfect-shift goal), a down-shift
    // is free, and nothing is judged while a slip lasts.
    static bool IsJudged(const vp::ShiftEvent& shift, bool penaltySlipping);
    // An up-shift is judged against the zones of the gear it went into (the gear the car is in
    // when the gearbox reports the shift): the meter shows those zones while the car is still
    // in the gear below. Leaves the row's zones on that gear.
    static ShiftChangeTiming Judge(VehicleInfo& vehicle, int enteredGear, float fromRPM);
    // The gear whose zones judge the next up-shift out of `currentGear`; 0 when there is no
    // higher gear to shift into.
    static int NextJudgedGear(int currentGear, int topGear) { return currentGear < topGear ? currentGear + 1 : 0; }
    // Whether a down-shift would help: in `gear` (2 or above) the needle is below the GOOD span
    // the meter shows (the next up-shift's; the top gear's own in the top gear), and in some
    // lower gear k the same road speed would turn the engine `gearRatios[k-1] ÷
    // gearRatios[gear-1]` times faster than `roadRPM`, back into the GOOD span the meter
    // shows there or towards it, never past its top (a crawl after a hit is too slow for any
    // gear to reach it at once).
    // `gearRatios` are the forward gears from first.
    // `roadRPM` is what the road speed turns the gearbox's input at in `gear` (the needle's
    // RPM once the clutch holds; after a hit the clutch slips and the needle runs ahead).
    static bool DownShiftHelps(VehicleInfo& vehicle, int gear, float rpm, float roadRPM, const std::vector<float>& gearRatios);
    // The timing that takes effect: the tutorial teaches without punishing, so anything short
    // of PERFECT counts as GOOD there.
    static ShiftChangeTiming Effective(ShiftChangeTiming timing, bool tutorialMode);
    // What the (effective) timing does to the car.
    static ShiftConsequence ConsequenceOf(ShiftChangeTiming effective);
};
