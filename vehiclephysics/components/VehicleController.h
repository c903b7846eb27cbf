#pragma once
// The physics vehicle on a vehicle template's root object: reads the template's settings,
// builds the vp::Vehicle from them and the wheels below it, and steps it on the engine's
// fixed step. With a Rigidbody on the same object the body moves through it, so forces the
// game adds to the rigid body (a zombie's brake push) act on the vehicle; without one the
// controller moves the object itself. Owned by its object; the vehicle lives as long.
//
// Driving: set Inputs() directly (the opponent) or bind press-state buttons (the player's
// throttle, brake, shift-up and shift-down controls); shift buttons act on a manual box.

#include "engine/scene/Component.h"
#include "vehiclephysics/Vehicle.h"

#include <memory>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace vp {

class GroundDetection;
class PressButton;
class VehicleLights;
class WheelController;

class VehicleController : public engine::Component {
public:
    // Null before Awake.
    Vehicle* GetVehicle() const { return vehicle.get(); }
    const VehicleSettings& Settings() const { return settings; }
    VehicleInputs& Inputs() { return vehicle ? vehicle->Inputs : pendingInputs; }
    const std::vector<WheelController*>& WheelControllers() const { return wheelControllers; }

    // The press-state controls that drive this vehicle; any may be null.
    void BindButtons(PressButton* throttle, PressButton* brake, PressButton* shiftUp, PressButton* shiftDown);

    float EngineRPM() const { return vehicle ? vehicle->GetEngine().RPM() : 0.0f; }
    int GearPos() const { return vehicle ? vehicle->GetTransmission().Gear() : 0; }
    float SpeedKmh() const;
    float MassKg() const { return settings.Body.MassKg; }
    bool IsWheelSpinning() const { return vehicle && vehicle->IsWheelSpinning(); }

    // Low beams of every VehicleLights below this object.
    void SwitchLowBeam(bool on);
    // The vehicle's ground-detection component (null when the template has none).
    GroundDetection* GetGroundDetection() const { return groundDetection; }

    float MasterVolume = 1.0f;             // [0, 4]: the vehicle's whole sound
    float EngineRunningBaseVolume = 1.0f;  // [0, 2]: the engine note's level at idle and no load

    void ReadFields(engine::FieldReader& fields) override;
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    VehicleSettings settings;
    std::unique_ptr<Vehicle> vehicle;
    VehicleInputs pendingInputs;
    std::vector<WheelController*> wheelControllers;
    engine::Rigidbody* body = nullptr;
    GroundDetection* groundDetection = nullptr;
    PressButton* throttleButton = nullptr;
    PressButton* brakeButton = nullptr;
    PressButton* shiftUpButton = nullptr;
    PressButton* shiftDownButton = nullptr;
    bool shiftUpWasPressed = false;
    bool shiftDownWasPressed = false;
};

}  // namespace vp
