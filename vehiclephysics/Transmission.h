#pragma once
// The gearbox's running state beside its settings: the current gear, a shift in progress and
// the shift events it raises. Owned by a Vehicle.
//
// A shift is not instant: ShiftInto() opens the clutch and cuts the drive for ShiftTimeSec;
// then the new gear is in, the clutch starts to close, and a ShiftEvent with the RPM at the
// start of the shift is queued. The vehicle hands queued events to the listeners after its
// step, so a listener may change the engine or the tires without disturbing the step.

#include "vehiclephysics/ShiftEvent.h"
#include "vehiclephysics/TransmissionSettings.h"

#include <functional>
#include <utility>
#include <vector>

namespace vp {

class Clutch;

class Transmission {
public:
    using ShiftListener = std::function<void(const ShiftEvent&)>;

    explicit Transmission(const TransmissionSettings& settings = {}) : settings(settings) {}

    TransmissionSettings& Settings() { return settings; }
    const TransmissionSettings& Settings() const { return settings; }

    // Ratio lists: changes take effect on the next step. A current gear that no longer
    // exists falls back to the highest one left (or neutral).
    void ClearForwardGearRatios();
    void AddForwardGearRatio(float ratio);
    void SetForwardGearRatios(std::vector<float> ratios);
    void ClearReverseGearRatios();
    void AddReverseGearRatio(float ratio);
    void SetFinalDriveRatio(float ratio) { settings.FinalDriveRatio = ratio; }
    int ForwardGearCount() const { return static_cast<int>(settings.ForwardGearRatios.size()); }
    int ReverseGearCount() const { return static_cast<int>(settings.ReverseGearRatios.size()); }

    int Gear() const { return gear; }                 // 0 neutral, 1 first, ..., -1 first reverse
    int TargetGear() const { return targetGear; }     // the gear being shifted into, or Gear()
    bool IsShifting() const { return shifting; }
    // Ratio of a gear (negative for reverse, 0 for neutral or a gear that does not exist).
    float GearRatio(int g) const;
    // Engine turns per wheel turn in the current gear, 0 while shifting or in neutral.
    float DriveRatio() const;

    // Starts a shift into gear g (forward, reverse or 0). Returns false for a gear that does
    // not exist or is already current or targeted. A shift during a shift retargets it.
    bool ShiftInto(int g, float engineRPM, Clutch& clutch);
    bool ShiftUp(float engineRPM, Clutch& clutch) { return ShiftInto(targetGear + 1, engineRPM, clutch); }
    bool ShiftDown(float engineRPM, Clutch& clutch) { return ShiftInto(targetGear - 1, engineRPM, clutch); }

    // Advances a running shift and, in automatic mode, decides the next one.
    void Update(float dtSec, float engineRPM, Clutch& clutch);

    int AddShiftListener(ShiftListener listener);
    void RemoveShiftListener(int id);
    // Hands the queued events to the listeners (called by the vehicle after its step).
    void DispatchShiftEvents();

    struct State {
        int Gear = 0;
        int TargetGear = 0;
        bool Shifting = false;
        float ShiftTimerSec = 0.0f;
        float ShiftFromRPM = 0.0f;
        int ShiftFromGear = 0;
        float TimeInGearSec = 0.0f;
    };
    State SaveState() const;
    void RestoreState(const State& s);

private:
    void ClampGearToRatios();

    TransmissionSettings settings;
    int gear = 0;
    int targetGear = 0;
    bool shifting = false;
    float shiftTimerSec = 0.0f;
    float shiftFromRPM = 0.0f;
    int shiftFromGear = 0;
    float timeInGearSec = 0.0f;
    std::vector<ShiftEvent> pendingEvents;
    std::vector<std::pair<int, ShiftListener>> listeners;
    int nextListenerId = 1;
};

}  // namespace vp
