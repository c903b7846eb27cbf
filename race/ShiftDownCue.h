#pragma once
// The way back after a hit: when the car has been slowed (a zombie's brake, a slip) and its
// needle is left below the zones the meter shows, while one gear lower would put it back in
// them (ShiftJudgement::DownShiftHelps), the race cues a down-shift: the shift-down button
// pulses and "Shift down!" shows. A cue, never a shift of its own. It starts only when the car
// is losing speed (so the ordinary drop of the needle after an up-shift never cues it) and
// lasts while the down-shift would still help. Owned by the player's controller.

#include <vector>

class VehicleInfo;

class ShiftDownCue {
public:
    static constexpr float SLOWING_SEC = 0.2f;  // s the car must lose speed for the cue to start

    // One racing frame (dt in s of game time, speed in m/s); true while the cue shows.
    // rpm: the needle; roadRPM: the gearbox's input turned by the road speed in this gear.
    bool Update(float dt, float speedMps, float rpm, float roadRPM, int gear, VehicleInfo& vehicle,
                const std::vector<float>& gearRatios);
    bool IsShown() const { return shown; }
    void Reset();

private:
    bool shown = false;
    float lastSpeed = -1.0f;
    float slowingSec = 0.0f;  // s the car has been losing speed
};
