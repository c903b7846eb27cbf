#pragma once
// How a vehicle template spells the physics settings: the fields of its "VehicleController"
// component and of each wheel's "WheelController" component. One place, so the components
// and the proving-ground tool read templates the same way. Absent fields keep the defaults.
//
// A vehicle template's root carries the VehicleController (body, engine shape, clutch and
// gearbox timing); each wheel is a child object whose position (relative to the centre of
// mass) places the wheel and whose WheelController gives its size, drive and brake.

#include "vehiclephysics/VehicleSettings.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class FieldReader;
}

namespace vp {

class VehicleFields {
public:
    static void ReadVehicle(engine::FieldReader& fields, VehicleSettings& out);
    static void ReadWheel(engine::FieldReader& fields, WheelSettings& out);

    // The settings of a whole template's JSON: the root's VehicleController and the
    // WheelController of every child that has one (positions from the child's "position").
    // Raises engine::TemplateError with the file, object and field of a bad value.
    static VehicleSettings FromTemplate(const nlohmann::json& root, const std::string& source);
};

}  // namespace vp
