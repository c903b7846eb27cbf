/*
 * Runs gear changes as a timed sequence: ShiftInto opens the clutch and starts a countdown, Update
 * finishes it, enters the gear, begins closing the clutch and queues an event for
 * DispatchShiftEvents. In automatic mode Update also picks the next gear, through the same
 * ShiftInto path. Outside a shift the target equals the current gear, so new requests are compared
 * with the target alone.
 */
#include "vehiclephysics/Transmission.h"

#include "vehiclephysics/Clutch.h"

#include <algorithm>

namespace vp {

namespace {
constexpr float AUTO_SLIP_WAIT_SEC = 1.0f;   // s
}  // namespace

void Transmission::ClearForwardGearRatios() {
    settings.ForwardGearRatios.clear();
    // A forward gear drops to neutral here, and refilling the list does not bring it back.
    ClampGearToRatios();
}

void Transmission::AddForwardGearRatio(float ratio) {
    settings.ForwardGearRatios.push_back(ratio);
}

void Transmission::SetForwardGearRatios(std::vector<float> ratios) {
    settings.ForwardGearRatios = std::move(ratios);
    ClampGearToRatios();
}

void Transmission::ClearReverseGearRatios() {
    settings.ReverseGearRatios.clear();
    ClampGearToRatios();
}

void Transmission::AddReverseGearRatio(float ratio) {
    settings.ReverseGearRatios.push_back(ratio);
}

float Transmission::GearRatio(int g) const {
    if (g > 0 && g <= ForwardGearCount()) {
        return settings.ForwardGearRatios[static_cast<size_t>(g - 1)];
    }
    if (g < 0 && -g <= ReverseGearCount()) {
        // Reverse ratios are stored positive: with the default list, gear -1 reads index 0 and
        // returns -3.3.
        return -settings.ReverseGearRatios[static_cast<size_t>(-g - 1)];
    }
    return 0.0f;
}

float Transmission::DriveRatio() const {
    return shifting ? 0.0f : GearRatio(gear) * settings.FinalDriveRatio;
}

bool Transmission::ShiftInto(int g, float engineRPM, Clutch& clutch) {
    // During a shift from 2 to 3, a request for 2 passes this check and turns the shift back.
    if (g > ForwardGearCount() || -g > ReverseGearCount() || g == targetGear) {
        return false;
    }
    if (!shifting) {
        // The from-RPM is read while the clutch is still engaged, before the drive is cut.
        shiftFromRPM = engineRPM;
        shiftFromGear = gear;
        shifting = true;
    }
    targetGear = g;
    // Retargeting restarts the full shift time but keeps the original from-gear and RPM.
    shiftTimerSec = settings.ShiftTimeSec;
    clutch.Disengage();
    // With no shift time the gear changes inside this call, though its event still waits for
    // dispatch.
    if (shiftTimerSec <= 0.0f) {
        Update(0.0f, engineRPM, clutch);
    }
    return true;
}

void Transmission::Update(float dtSec, float engineRPM, Clutch& clutch) {
    if (shifting) {
        shiftTimerSec -= dtSec;
        if (shiftTimerSec > 0.0f) {
            return;
        }
        shifting = false;
        gear = targetGear;
        timeInGearSec = 0.0f;
        if (gear != 0) {
            // Leaving neutral counts as a launch, into reverse as well as forward.
            const bool launch = shiftFromGear == 0;
            clutch.BeginEngage(launch ? clutch.Settings().LaunchEngageTimeSec : clutch.Settings().ShiftEngageTimeSec,
                               launch);
        }
        // A shift turned back to its starting gear raises no event.
        if (gear != shiftFromGear) {
            pendingEvents.push_back({shiftFromGear, gear, shiftFromRPM, gear > shiftFromGear});
        }
        return;
    }
    timeInGearSec += dtSec;
    // Automatic choice needs a forward gear, so the box never leaves neutral or reverse by itself.
    if (settings.Type != TransmissionType::AUTOMATIC_SEQUENTIAL || gear <= 0 ||
        timeInGearSec < settings.AutoShiftHoldSec || clutch.Engagement() < 1.0f) {
        return;
    }
    // While the clutch still slips the engine speed says nothing about the road speed; a clutch
    // that keeps slipping (torque above its capacity) must not hold the box in gear for ever.
    if (!clutch.IsLocked() && timeInGearSec < settings.AutoShiftHoldSec + AUTO_SLIP_WAIT_SEC) {
        // With the default 0.3 s hold, a slipping clutch delays the choice until 1.3 s in gear.
        return;
    }
    if (engineRPM >= settings.UpShiftRPM && gear < ForwardGearCount()) {
        ShiftInto(gear + 1, engineRPM, clutch);
    } else if (engineRPM <= settings.DownShiftRPM && gear > 1) {
        ShiftInto(gear - 1, engineRPM, clutch);
    }
}

int Transmission::AddShiftListener(ShiftListener listener) {
    const int id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void Transmission::RemoveShiftListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Transmission::DispatchShiftEvents() {
    if (pendingEvents.empty()) {
        return;
    }
    // Listeners may shift again or unsubscribe; work on copies.
    const std::vector<ShiftEvent> events = std::move(pendingEvents);
    // Emptied before the listeners run, so a shift completed by one of them waits for the next
    // dispatch.
    pendingEvents.clear();
    // A listener removed during this dispatch still receives the remaining events.
    const auto current = listeners;
    for (const ShiftEvent& e : events) {
        for (const auto& [id, listener] : current) {
            if (listener) {
                listener(e);
            }
        }
    }
}

Transmission::State Transmission::SaveState() const {
    return {gear, targetGear, shifting, shiftTimerSec, shiftFromRPM, shiftFromGear, timeInGearSec};
}

void Transmission::RestoreState(const State& s) {
    gear = s.Gear;
    targetGear = s.TargetGear;
    shifting = s.Shifting;
    shiftTimerSec = s.ShiftTimerSec;
    shiftFromRPM = s.ShiftFromRPM;
    shiftFromGear = s.ShiftFromGear;
    timeInGearSec = s.TimeInGearSec;
    // Queued events are not part of the saved state, so those from before the restore are dropped.
    pendingEvents.clear();
}

void Transmission::ClampGearToRatios() {
    const auto clampGear = [this](int g) { return std::clamp(g, -ReverseGearCount(), ForwardGearCount()); };
    gear = clampGear(gear);
    // The target is clamped too, or a running shift could end in a gear that was removed.
    targetGear = clampGear(targetGear);
}

}  // namespace vp
