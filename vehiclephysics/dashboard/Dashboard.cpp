/*
 * Passes a vehicle or a full scale down to the gauges and read-outs below this object, looking
 * them up anew on each call.
 */
#include "vehiclephysics/dashboard/Dashboard.h"

#include "engine/scene/GameObject.h"
#include "vehiclephysics/dashboard/RpmGauge.h"
#include "vehiclephysics/dashboard/SpeedReadout.h"

namespace vp {

void Dashboard::Bind(VehicleController* vehicle) {
    for (RpmGauge* gauge : GetGameObject().GetComponentsInChildren<RpmGauge>(true)) {
        gauge->Bind(vehicle);
        // Refreshing here shows the new vehicle's value at once, without waiting for LateUpdate.
        gauge->Refresh();
    }
    for (SpeedReadout* readout : GetGameObject().GetComponentsInChildren<SpeedReadout>(true)) {
        readout->Bind(vehicle);
        readout->Refresh();
    }
}

void Dashboard::SetMaxRPM(float rpm) {
    // Written as a negation so that NaN is turned away too.
    if (!(rpm > 0.0f)) {
        return;
    }
    for (RpmGauge* gauge : GetGameObject().GetComponentsInChildren<RpmGauge>(true)) {
        gauge->MaxRPM = rpm;
        gauge->Refresh();
    }
}

}  // namespace vp
