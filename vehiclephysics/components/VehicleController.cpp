/*
 * Connects the plain vehicle simulation to a scene object. Awake builds the vehicle from the
 * settings and the wheel components below the object, so the fields must be read before it. Each
 * FixedUpdate takes in buttons, ground and position, steps the vehicle and hands the motion back,
 * through the rigid body if there is one and the transform otherwise. Update handles shift presses
 * once per frame.
 */
#include "vehiclephysics/components/VehicleController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "vehiclephysics/Units.h"
#include "vehiclephysics/VehicleFields.h"
#include "vehiclephysics/components/GroundDetection.h"
#include "vehiclephysics/components/PressButton.h"
#include "vehiclephysics/components/VehicleLights.h"
#include "vehiclephysics/components/WheelController.h"

#include <cmath>

namespace vp {

void VehicleController::BindButtons(PressButton* throttle, PressButton* brake, PressButton* shiftUp, PressButton* shiftDown) {
    throttleButton = throttle;
    brakeButton = brake;
    shiftUpButton = shiftUp;
    shiftDownButton = shiftDown;
    // Starting from the buttons' present state keeps one already held at binding from counting as
    // a new press.
    shiftUpWasPressed = shiftUp && shiftUp->IsPressed();
    shiftDownWasPressed = shiftDown && shiftDown->IsPressed();
}

float VehicleController::SpeedKmh() const {
    return vehicle ? MpsToKmh(vehicle->SpeedMps()) : 0.0f;
}

void VehicleController::SwitchLowBeam(bool on) {
    for (VehicleLights* lights : GetGameObject().GetComponentsInChildren<VehicleLights>(true)) {
        lights->SetLowBeam(on);
    }
}

void VehicleController::ReadFields(engine::FieldReader& fields) {
    VehicleFields::ReadVehicle(fields, settings);
}

void VehicleController::Awake() {
    // The wheels are the WheelControllers below this object, placed where their objects sit.
    wheelControllers = GetGameObject().GetComponentsInChildren<WheelController>(true);
    // With no wheel components below, the wheels already in the settings stay.
    if (!wheelControllers.empty()) {
        settings.Wheels.clear();
        const engine::Vector3 origin = GetTransform().Position();
        for (WheelController* w : wheelControllers) {
            WheelSettings ws = w->settings;
            ws.Name = w->GetGameObject().Name();
            const engine::Vector3 offset = w->GetTransform().Position() - origin;
            ws.PositionXM = offset.x;
            ws.PositionZM = offset.z;
            settings.Wheels.push_back(ws);
        }
    }
    vehicle = std::make_unique<Vehicle>(settings);
    vehicle->Inputs = pendingInputs;
    for (size_t i = 0; i < wheelControllers.size(); ++i) {
        // Relies on the vehicle keeping its wheels in settings order. The pointers lead into its
        // vector, so adding or removing wheels, or replacing the vehicle, would leave them
        // dangling.
        wheelControllers[i]->wheel = &vehicle->Wheels()[i];
    }
    body = GetGameObject().GetComponent<engine::Rigidbody>();
    if (body != nullptr) {
        body->mass = settings.Body.MassKg;
        body->useGravity = false;   // the road carries the car; the package models no suspension
    }
    groundDetection = GetGameObject().GetComponent<GroundDetection>();
    vehicle->GroundDetectionEnabled = groundDetection != nullptr;
    vehicle->SetPositionZM(GetTransform().Position().z);
}

void VehicleController::FixedUpdate() {
    if (!vehicle) {
        return;
    }
    const float dt = GetWorld().GetClock().FixedDeltaTime();
    // A bound button overwrites its input on every step, with 0 when released. An unbound one
    // leaves the value set from code.
    if (throttleButton) vehicle->Inputs.Throttle = throttleButton->IsPressed() ? 1.0f : 0.0f;
    if (brakeButton) vehicle->Inputs.Brake = brakeButton->IsPressed() ? 1.0f : 0.0f;
    vehicle->GroundDetectionEnabled = groundDetection != nullptr && groundDetection->IsActiveAndEnabled();
    if (groundDetection != nullptr) {
        vehicle->SetSurfaceProvider(groundDetection->Provider());
    }
    vehicle->SetPositionZM(GetTransform().Position().z);
    if (body != nullptr) {
        // Whatever the rigid body went through since the last step (outside forces) is the
        // body's speed now; the vehicle's own forces come back as the new velocity.
        if (std::fabs(body->velocity.z - vehicle->SpeedMps()) > 1e-5f) {
            // The wheels keep their spin: a car at 20 m/s pushed to 21 meets the road with wheels
            // still turning for 20, and the tires work off the difference.
            vehicle->SetBodySpeedMps(body->velocity.z);
        }
        vehicle->Step(dt);
        body->velocity.z = vehicle->SpeedMps();
    } else {
        // The position was just taken from the transform, so the difference is exactly this step's
        // travel. Translating by it leaves x and y alone.
        const float before = vehicle->PositionZM();
        vehicle->Step(dt);
        GetTransform().Translate({0.0f, 0.0f, vehicle->PositionZM() - before});
    }
}

void VehicleController::Update() {
    if (!vehicle) {
        return;
    }
    const bool manual = vehicle->GetTransmission().Settings().Type == TransmissionType::MANUAL;
    // Shift on the press, not while held.
    const bool up = shiftUpButton && shiftUpButton->IsPressed();
    const bool down = shiftDownButton && shiftDownButton->IsPressed();
    if (manual && up && !shiftUpWasPressed) vehicle->ShiftUp();
    if (manual && down && !shiftDownWasPressed) vehicle->ShiftDown();
    // Remembered for automatics too, so a button held while the type changes to manual does not
    // shift until pressed again.
    shiftUpWasPressed = up;
    shiftDownWasPressed = down;
}

}  // namespace vp
