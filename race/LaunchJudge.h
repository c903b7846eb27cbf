#pragma once
// The player's start: the car's launch band, measured once from its own physics before the
// count-down (LaunchBand: the revs at which it pulls away neither bogging nor spinning its
// tires), and the judgement of the start at GO by the engine's RPM at that moment, with its
// sound. The judgement changes nothing on the car: the start is worth what the physics makes
// of it (the time a bog or a wheelspin loses), and it is not an up-shift — the shift out of
// neutral at GO stays unjudged and the perfect-shift goal never hears of it. Owned by the
// player's controller; plain state, no world of its own.

#include "vehicles/LaunchBand.h"
#include "vehicles/LaunchTiming.h"

#include <optional>

namespace vp {
struct VehicleSettings;
}
class AudioManager;
class VehicleInfo;

class LaunchJudge {
public:
    // The band of the car as the race sets it up (its template's settings, its catalogue row at
    // its levels), on the wet tires of a rain stage or the dry ones; measured once.
    void Measure(const vp::VehicleSettings& body, const VehicleInfo& row, bool rainTires);
    bool HasBand() const { return band.IsMeasured(); }
    const LaunchBand& Band() const { return band; }

    // GO: judges the start made at `rpm` (once) and plays its sound on `audio` (none: silent);
    // nothing for a car whose band was never measured.
    std::optional<LaunchTiming> OnStart(float rpm, AudioManager* audio);
    // The judgement of this race's start; none before GO.
    std::optional<LaunchTiming> Result() const { return result; }
    float StartRPM() const { return startRPM; }

private:
    LaunchBand band;
    std::optional<LaunchTiming> result;
    float startRPM = 0.0f;  // RPM at GO
};
