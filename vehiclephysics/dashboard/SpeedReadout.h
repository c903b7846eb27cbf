#pragma once
// The dashboard's speed read-out: a component beside a Text widget that writes the bound
// vehicle's road speed into it after every physics step, in whole km/h ("0" to "999"; a car
// rolling backwards shows its speed without a sign). Owned by its object; the vehicle is held
// by a weak handle and a vanished vehicle reads 0.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace vp {

class VehicleController;

class SpeedReadout : public engine::Component {
public:
    void Bind(VehicleController* vehicle);
    VehicleController* BoundVehicle() const { return vehicle.Get(); }

    // The text for a speed in km/h.
    static std::string Format(float speedKmh);

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    // Writes the vehicle's speed into the Text now (the frame does it in LateUpdate).
    void Refresh();

private:
    engine::Handle<VehicleController> vehicle;
};

}  // namespace vp
