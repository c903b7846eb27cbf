#pragma once
// The vehicle's ground detection: while enabled, each wheel takes the surface preset of the
// road under it and its controller's active preset follows a change of surface. Disabling
// the component leaves every preset as the game set it. Lives beside the VehicleController,
// which asks it for the road's surface; without a provider the road is tarmac.

#include "engine/scene/Component.h"
#include "vehiclephysics/Vehicle.h"

namespace vp {

class GroundDetection : public engine::Component {
public:
    void SetSurfaceProvider(Vehicle::SurfaceProvider provider_) { provider = std::move(provider_); }
    const Vehicle::SurfaceProvider& Provider() const { return provider; }

private:
    Vehicle::SurfaceProvider provider;
};

}  // namespace vp
