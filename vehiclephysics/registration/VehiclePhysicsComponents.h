#pragma once
// Registers the vehicle physics package's component types by name for templates and scene
// files: "VehicleController", "WheelController", "GroundDetection", "VehicleLights",
// "PressButton", and the dashboard's "Dashboard", "RpmGauge", "SpeedReadout",
// and "VehicleSound".
// Call once at start-up, after the engine's own (safe to repeat).

namespace vp {

void RegisterVehiclePhysicsComponents();

}  // namespace vp
