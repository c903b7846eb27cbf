#pragma once
// The clutch's running state: how far it is engaged, and whether it is locked (engine and
// gearbox input turning together) or slipping. Owned by a Vehicle; the transmission opens it
// for a shift and the vehicle closes it again smoothly over the engagement time. Pulling
// away out of neutral it is "launching" until it first locks: then the vehicle lets it slip
// just enough to hold the engine at the launch RPM (see ClutchSettings::LaunchControl).

#include "vehiclephysics/ClutchSettings.h"

namespace vp {

class Clutch {
public:
    explicit Clutch(const ClutchSettings& settings = {}) : settings(settings) {}

    ClutchSettings& Settings() { return settings; }
    const ClutchSettings& Settings() const { return settings; }

    float Engagement() const { return engagement; }    // [0, 1]
    bool IsLocked() const { return locked; }
    bool IsLaunching() const { return launching; }
    // Slip torque when fully engaged (N·m), for an engine of that peak torque (N·m).
    float SlipTorqueNm(float enginePeakTorqueNm) const;
    // Torque it can carry right now (N·m) behind that engine.
    float Capacity(float enginePeakTorqueNm) const { return engagement * SlipTorqueNm(enginePeakTorqueNm); }

    void Disengage();
    // Starts closing from the current engagement, reaching full engagement after engageTimeSec.
    // launch: pulling away out of neutral (the launch control takes over if it is on).
    void BeginEngage(float engageTimeSec, bool launch = false);
    void Update(float dtSec);
    // Written by the vehicle's step; the first lock ends a launch.
    void SetLocked(bool value);

    struct State {
        float Engagement = 1.0f;
        float EngageRate = 0.0f;
        bool Locked = false;
        bool Launching = false;
    };
    State SaveState() const { return {engagement, engageRate, locked, launching}; }
    void RestoreState(const State& s) {
        engagement = s.Engagement;
        engageRate = s.EngageRate;
        locked = s.Locked;
        launching = s.Launching;
    }

private:
    ClutchSettings settings;
    float engagement = 1.0f;
    float engageRate = 0.0f;   // 1/s while engaging, 0 otherwise
    bool locked = false;
    bool launching = false;
};

}  // namespace vp
