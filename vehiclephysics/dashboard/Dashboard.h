#pragma once
// A vehicle's dashboard on a canvas: the component on the dashboard's root widget that binds
// every RPM gauge and speed read-out below it to one vehicle, and sets the gauges' full
// scale. The race binds the dashboard of its canvas to the player's vehicle and sets 8000 RPM.
// Owned by its object; binding again (another vehicle, or none) replaces the old binding.

#include "engine/scene/Component.h"

namespace vp {

class VehicleController;

class Dashboard : public engine::Component {
public:
    // Binds every RpmGauge and SpeedReadout under this object (inactive ones too) to the
    // vehicle; null unbinds them.
    void Bind(VehicleController* vehicle);
    // Full scale of every RPM gauge under this object (RPM, > 0; other values are ignored).
    void SetMaxRPM(float rpm);
};

}  // namespace vp
