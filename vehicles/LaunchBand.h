#pragma once
// A car's launch band: the engine speeds at which, revved against the brake before the start,
// it pulls away from a standing start without bogging or spinning its tires. It is measured,
// not tuned: the car is set up as a race sets it up, revved to each RPM from idle to its
// limit in steps, launched the way the race launches it (first gear in, the throttle held
// open) and timed over the first LAUNCH_DISTANCE_M. The quickest launch and the launches
// within GOOD_MARGIN_SEC of it are the band (PERFECT within PERFECT_MARGIN_SEC); a launch
// below it loses time because the engine bogs, one above it because the tires spin. What a
// launch is worth is nothing the game adds: it is that time, carried to the finish.
//
// Plain data and stateless measurement; the race measures its player's car once before the
// count-down (a few launches a frame, LaunchBandMeasurement) and keeps the band for the meter
// and the judgement at the start.

#include "vehicles/LaunchTiming.h"
#include "vehicles/VehicleSetup.h"
#include "vehiclephysics/VehicleSettings.h"

#include <cstddef>
#include <vector>

namespace vp {
class FrictionPreset;
}
class VehicleInfo;

// One measured launch.
struct LaunchSample {
    float launchRPM = 0.0f;     // RPM the engine turned at the start
    float timeSec = 0.0f;       // s over LaunchBand::LAUNCH_DISTANCE_M from the start
    float wheelSpinSec = 0.0f;  // s with the driven tires spinning over that distance
    float lowestRPM = 0.0f;     // RPM, the lowest the engine fell to once the clutch bit
};

struct LaunchBand {
    static constexpr float LAUNCH_DISTANCE_M = 100.0f;     // m timed from the start
    static constexpr float RPM_STEP = 100.0f;              // RPM between measured launches
    static constexpr float PERFECT_MARGIN_SEC = 0.020f;    // s behind the quickest launch, at most
    static constexpr float GOOD_MARGIN_SEC = 0.050f;
    static constexpr float REV_SEC = 3.0f;                 // s of revving against the brake before a launch
    static constexpr float STEP_SEC = 0.02f;               // s: the game's fixed step

    float goodMin = 0.0f, goodMax = 0.0f;        // RPM: the band, GOOD and PERFECT
    float perfectMin = 0.0f, perfectMax = 0.0f;  // RPM, inside the GOOD span
    float bestRPM = 0.0f;                        // RPM of the quickest launch
    float bestTimeSec = 0.0f;                    // s, its time over LAUNCH_DISTANCE_M
    float idleRPM = 0.0f, topRPM = 0.0f;         // RPM: the lowest and highest launch there is
    std::vector<LaunchSample> samples;           // every measured launch, by rising RPM

    bool IsMeasured() const { return !samples.empty(); }
    // The judgement of a start made with the engine at `rpm`.
    LaunchTiming Judge(float rpm) const;

    // The band of a car of the catalogue on a surface: `body` is its template's settings (the
    // physics vehicle's before the race set it up), the row gives the rest at its levels.
    static LaunchBand Measure(const vp::VehicleSettings& body, const VehicleInfo& row, const vp::FrictionPreset& surface);
    static LaunchBand Measure(const vp::VehicleSettings& body, const VehicleSetupValues& values,
                              const vp::FrictionPreset& surface);
    // One launch of that car with the engine revved to `launchRPM` (0: from idle), timed over
    // `distanceM`, the way the race starts it.
    static LaunchSample Launch(const vp::VehicleSettings& body, const VehicleSetupValues& values,
                               const vp::FrictionPreset& surface, float launchRPM, float distanceM = LAUNCH_DISTANCE_M);
};

// A band measured a few launches at a time, so that the frame that asks for it is not held up
// for the whole sweep (some 60 launches of 100 m, 20 ms on a desktop). Keeps copies of what it
// measures; the surface must outlive it (the presets are the package's own statics).
class LaunchBandMeasurement {
public:
    LaunchBandMeasurement(const vp::VehicleSettings& body, const VehicleSetupValues& values,
                          const vp::FrictionPreset& surface);
    // Measures up to `launches` more; true once every launch is measured and the band is known.
    bool Step(int launches);
    bool Done() const { return finished; }
    // The band once Done(); until then an empty one (IsMeasured() false).
    const LaunchBand& Band() const { return band; }

private:
    void Finish();

    vp::VehicleSettings body;
    VehicleSetupValues values;
    const vp::FrictionPreset* surface;
    std::vector<float> launchRPMs;  // RPM to measure, 0 = from idle
    std::size_t next = 0;
    std::vector<LaunchSample> measured;
    bool finished = false;
    LaunchBand band;
};
