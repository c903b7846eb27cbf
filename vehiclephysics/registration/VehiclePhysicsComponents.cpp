/*
 * Enters the package's component types in the engine's registry, each under a string equal to its
 * class name. The full component headers are needed because Register is instantiated with the
 * concrete types.
 */
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "vehiclephysics/components/GroundDetection.h"
#include "vehiclephysics/components/PressButton.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/components/VehicleLights.h"
#include "vehiclephysics/components/WheelController.h"
#include "vehiclephysics/dashboard/Dashboard.h"
#include "vehiclephysics/dashboard/RpmGauge.h"
#include "vehiclephysics/dashboard/SpeedReadout.h"
#include "vehiclephysics/sound/VehicleSound.h"

namespace vp {

void RegisterVehiclePhysicsComponents() {
    // The string is the name that templates and scene files use. Renaming a class can leave it as
    // it is, but changing the string cuts off data that was written with the old one.
    engine::ComponentRegistry::Register<VehicleController>("VehicleController");
    engine::ComponentRegistry::Register<WheelController>("WheelController");
    engine::ComponentRegistry::Register<GroundDetection>("GroundDetection");
    engine::ComponentRegistry::Register<VehicleLights>("VehicleLights");
    engine::ComponentRegistry::Register<PressButton>("PressButton");
    engine::ComponentRegistry::Register<Dashboard>("Dashboard");
    engine::ComponentRegistry::Register<RpmGauge>("RpmGauge");
    engine::ComponentRegistry::Register<SpeedReadout>("SpeedReadout");
    engine::ComponentRegistry::Register<VehicleSound>("VehicleSound");
}

}  // namespace vp
