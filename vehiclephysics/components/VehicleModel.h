#pragma once
// How a vehicle looks, for the renderer: body kind and colours, body and cabin dimensions.
// The wheels are drawn at their WheelController objects, the lamps at VehicleLights. Plain
// template data on the vehicle's root; the physics never reads it.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace vp {

class VehicleModel : public engine::Component {
public:
    std::string BodyKind = "Hatchback";   // Hatchback, Roadster, Muscle, Coupe, Pickup, SUV, Supercar, Taxi, Sedan, Police, Van, Truck
    std::string WeightClass = "LIGHT";    // LIGHT, MIDDLE or HEAVY: the silhouette family
    engine::Color BodyColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color CabinColor{0.15f, 0.15f, 0.18f, 1.0f};
    float LengthM = 4.2f;        // m, body length along z
    float WidthM = 1.8f;         // m
    float HeightM = 1.4f;        // m, ground to roof
    float CabinLengthM = 2.0f;   // m
    float CabinHeightM = 0.5f;   // m above the body's shoulder
    float CabinOffsetZM = 0.0f;  // m, cabin centre ahead of the body centre

    void ReadFields(engine::FieldReader& fields) override;
};

}  // namespace vp
