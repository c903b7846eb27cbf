#pragma once
// The player's start: the car's launch band, measured from its own physics while it waits at
// the line (LaunchBand: the revs at which it pulls away neither bogging nor spinning its tires;
// a few launches a frame, so the sweep never holds a frame up), and the judgement of the start
// at GO by the engine's RPM at that moment, with its sound. The judgement changes nothing on the
// car: the start is worth what the physics makes of it (the time a bog or a wheelspin loses),
// and it is not an up-shift — the shift out of neutral at GO stays unjudged and the
// perfect-shift goal never hears of it. Owned by the player's controller; plain state, no world
// of its own.

#include "vehicles/LaunchBand.h"
#include "vehicles/LaunchTiming.h"

#include <memory>
#include <optional>

namespace vp {
struct VehicleSettings;
}
class AudioManager;
class VehicleInfo;

class LaunchJudge {
public:
    static constexpr int LAUNCHES_PER_FRAME = 6;  // of the band's sweep: about 2 ms a frame on a desktop

    // Starts measuring the band of the car as the race sets it up (its template's settings, its
    // catalogue row at its levels), on the wet tires of a rain stage or the dry ones; once.
    void BeginMeasuring(const vp::VehicleSettings& body, const VehicleInfo& row, bool rainTires);
    // Measures some more of it; true on the call that completes the band.
    bool ContinueMeasuring(int launches = LAUNCHES_PER_FRAME);
    bool IsMeasuring() const { return measurement && !measurement->Done(); }
    bool HasBand() const { return band.IsMeasured(); }
    const LaunchBand& Band() const { return band; }

    // GO: judges the start made at `rpm` (once) and plays its sound on `audio` (none: silent);
    // a band still being measured is finished first; nothing for a car never measured.
    std::optional<LaunchTiming> OnStart(float rpm, AudioManager* audio);
    // The judgement of this race's start; none before GO.
    std::optional<LaunchTiming> Result() const { return result; }
    float StartRPM() const { return startRPM; }

private:
    std::unique_ptr<LaunchBandMeasurement> measurement;
    LaunchBand band;
    std::optional<LaunchTiming> result;
    float startRPM = 0.0f;  // RPM at GO
};
