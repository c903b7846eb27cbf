/*
 * Hands the wheel's template fields to the shared reader and, once VehicleController has set the
 * wheel pointer, copies the simulated rotation onto the object.
 */
#include "vehiclephysics/components/WheelController.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "vehiclephysics/VehicleFields.h"
#include "vehiclephysics/Wheel.h"

#include <numbers>

namespace vp {

WheelFriction* WheelController::Friction() const {
    return wheel ? &wheel->Friction() : nullptr;
}

void WheelController::ReadFields(engine::FieldReader& fields) {
    VehicleFields::ReadWheel(fields, settings);
}

void WheelController::LateUpdate() {
    if (wheel != nullptr) {
        // AngleAxis gets degrees, so pi/2 rad becomes 90. The result replaces the whole local
        // rotation.
        const float degrees = wheel->RotationRad() * 180.0f / std::numbers::pi_v<float>;
        GetTransform().SetLocalRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::Right()));
    }
}

}  // namespace vp
