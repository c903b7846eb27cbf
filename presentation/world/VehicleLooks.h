#pragma once
// VehicleLooks: what a vehicle looks like in the chase view and in its garage thumbnail. It is
// the "VehicleModel" data block of a vehicle template (resources/Prefabs/Vehicles/<ID>.json);
// the physics side of the template ignores it and the renderer reads nothing else. Its JSON
// form, all fields optional (defaults come from the body kind):
//
//   "VehicleModel": {
//     "bodyKind": "hatchback",      hatchback | roadster | coupe | muscle | supercar | sedan |
//                                   taxi | police | van | pickup | suv | truck
//     "color": [0.85, 0.12, 0.1],   body paint, RGB in [0, 1]
//     "accentColor": [0.1, 0.1, 0.1],  bumpers, trim, armour plates
//     "lengthM": 4.0, "widthM": 1.75, "heightM": 1.45,   body box, metres
//     "cabin": {"startZ": -1.3, "endZ": 0.5, "heightM": 0.6, "insetM": 0.18},
//                                   roof section along the body (z from the centre, + forward)
//     "wheelRadiusM": 0.33, "wheelWidthM": 0.24,
//     "wheels": [[-0.78, 1.3], [0.78, 1.3], [-0.78, -1.25], [0.78, -1.25]],  x, z per wheel
//     "armored": false              bolted plates and a grille guard (the heavy class)
//   }
//
// The vehicle templates write the block as a component ("type": "VehicleModel") with some
// fields under other names, read the same way: "bodyColor" for "color", "cabinColor" (the
// glasshouse), "cabinLengthM" and "cabinOffsetZM" (the roof's length and the offset of its
// middle, instead of startZ and endZ), "cabinHeightM", and "weightClass" ("HEAVY" brings
// the plates unless "armored" says otherwise). Body kinds match without regard to case.
//
// The model's origin is the middle of the ground contact, +z forward. A template without
// the block is drawn from the defaults of its vehicle ID (ForVehicleId), so every vehicle
// always has a shape.

#include "engine/math/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct VehicleLooks {
    enum class BodyKind { Hatchback, Roadster, Coupe, Muscle, Supercar, Sedan, Taxi, Police, Van, Pickup, Suv, Truck };

    BodyKind bodyKind = BodyKind::Hatchback;
    engine::Color color{0.8f, 0.1f, 0.1f};
    engine::Color accentColor{0.12f, 0.12f, 0.13f};
    engine::Color cabinColor{0.12f, 0.16f, 0.22f};  // the glasshouse
    float lengthM = 4.0f;   // m, > 0
    float widthM = 1.75f;   // m, > 0
    float heightM = 1.45f;  // m, roof height above the ground, > 0
    float cabinStartZ = -1.3f;  // m from the centre, rear end of the roof
    float cabinEndZ = 0.5f;     // m, front end of the roof (windscreen top)
    float cabinHeightM = 0.6f;  // m, roof section height
    float cabinInsetM = 0.18f;  // m the roof pulls in from the body's sides
    float wheelRadiusM = 0.33f; // m
    float wheelWidthM = 0.24f;  // m
    std::vector<std::array<float, 2>> wheels;  // (x, z) m of each wheel centre
    bool armored = false;

    // The defaults of a body kind (proportions, wheel layout), in the given colour.
    static VehicleLooks ForBodyKind(BodyKind kind, const engine::Color& color);
    // The model of a known vehicle ID of the game ("Vehicle_FamilyCar", "Enemy_Taxi", …);
    // an unknown ID gets a grey hatchback.
    static VehicleLooks ForVehicleId(std::string_view vehicleId);
    // Every vehicle ID of the game with a built-in model, player cars first.
    static std::vector<std::string_view> KnownVehicleIds();
    // Reads the data block over the given defaults; throws std::runtime_error naming the
    // field when a field has the wrong type or an unknown body kind.
    static VehicleLooks FromJson(const nlohmann::json& block, VehicleLooks defaults);
    // Finds the "VehicleModel" block anywhere in a template's JSON (as a key, or as a
    // component whose "type" is "VehicleModel"); null when the template has none.
    static const nlohmann::json* FindBlock(const nlohmann::json& templateJson);

    static BodyKind ParseBodyKind(std::string_view name);  // throws on an unknown name
};
