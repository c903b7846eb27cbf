#pragma once
// Runs one vehicle down a straight road at full throttle and measures it: 0-100 km/h, time and
// speed at 100 m, 200 m and the finish, and every shift. Used by the proving-ground tool,
// the tests and the benchmark; it drives a Vehicle the caller owns and keeps nothing after
// the run. Distances count from where the vehicle stood when the run began.

#include "vehiclephysics/Vehicle.h"

#include <functional>
#include <vector>

namespace vp {

struct ProvingGroundOptions {
    enum class ShiftMode {
        VEHICLE,   // leave shifting to the vehicle's own gearbox (automatic boxes)
        AT_RPM,    // shift up when the engine reaches ShiftRPMs[gear - 1] (last value repeats)
    };
    float DistanceM = 500.0f;       // m, > 0
    float StepSec = 0.02f;          // s: the game's fixed step
    float MaxTimeSec = 120.0f;      // s: give up after this long
    ShiftMode Shift = ShiftMode::AT_RPM;
    std::vector<float> ShiftRPMs;   // RPM; empty: the engine's peak-power RPM
    float LaunchRPM = 0.0f;         // RPM revved against the brake before the start; 0: idle
    // Called after every step with the run's time; a test's way to play the game's part.
    // The run starts at full throttle and leaves the inputs to this hook afterwards.
    std::function<void(Vehicle&, float timeSec)> AfterStep;
};

struct ProvingGroundShift {
    float TimeSec = 0.0f;
    int FromGear = 0;
    int ToGear = 0;
    float FromRPM = 0.0f;
    float SpeedKmh = 0.0f;
};

struct ProvingGroundResult {
    bool Finished = false;
    float ZeroTo100Sec = -1.0f;   // s, -1 when 100 km/h was never reached
    float Time100mSec = -1.0f;
    float Speed100mKmh = 0.0f;
    float Time200mSec = -1.0f;
    float Speed200mKmh = 0.0f;
    float FinishTimeSec = -1.0f;  // s at DistanceM
    float FinishSpeedKmh = 0.0f;
    float TopSpeedKmh = 0.0f;
    float WheelSpinSec = 0.0f;    // s with the wheel-spin flag up
    std::vector<ProvingGroundShift> Shifts;
};

class ProvingGround {
public:
    static ProvingGroundResult Run(Vehicle& vehicle, const ProvingGroundOptions& options);
};

}  // namespace vp
