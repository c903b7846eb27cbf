#pragma once
// The clutch's running state: how far it is engaged, and whether it is locked (engine and
// gearbox input turning together) or slipping. Owned by a Vehicle; the transmission opens it
// for a shift and the vehicle closes it again smoothly over the engagement time.

#include "vehiclephysics/ClutchSettings.h"

namespace vp {

class Clutch {
public:
    explicit Clutch(const ClutchSettings& settings = {}) : settings(settings) {}

    ClutchSettings& Settings() { return settings; }
    const ClutchSettings& Settings() const { return settings; }

    float Engagement() const { return engagement; }    // [0, 1]
    bool IsLocked() const { return locked; }
    // Torque it can carry right now (N·m).
    float Capacity() const { return engagement * settings.SlipTorqueNm; }

    void Disengage();
    // Starts closing from the current engagement, reaching full engagement after engageTimeSec.
    void BeginEngage(float engageTimeSec);
    void Update(float dtSec);
    void SetLocked(bool value) { locked = value; }

    struct State {
        float Engagement = 1.0f;
        float EngageRate = 0.0f;
        bool Locked = false;
    };
    State SaveState() const { return {engagement, engageRate, locked}; }
    void RestoreState(const State& s) { engagement = s.Engagement; engageRate = s.EngageRate; locked = s.Locked; }

private:
    ClutchSettings settings;
    float engagement = 1.0f;
    float engageRate = 0.0f;   // 1/s while engaging, 0 otherwise
    bool locked = false;
};

}  // namespace vp
