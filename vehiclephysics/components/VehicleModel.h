#pragma once
// How a vehicle looks, for the chase view and the thumbnails: body kind (hatchback, roadster,
// coupe, muscle, supercar, sedan, taxi, police, van, pickup, suv, truck), colours, body size,
// cabin span and wheel places. Plain template data on the vehicle's root, in the form the
// world renderer reads; the physics never looks at it. This component only makes the block
// a known component type and checks its sizes.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace vp {

class VehicleModel : public engine::Component {
public:
    std::string BodyKind = "hatchback";
    std::string WeightClass = "LIGHT";   // LIGHT, MIDDLE or HEAVY: the silhouette family
    engine::Color BodyColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color AccentColor{0.15f, 0.15f, 0.18f, 1.0f};
    float LengthM = 4.2f;         // m, > 0
    float WidthM = 1.8f;          // m, > 0
    float HeightM = 1.4f;         // m, > 0, ground to roof
    float WheelRadiusM = 0.32f;   // m, > 0
    float WheelWidthM = 0.24f;    // m, > 0
    bool Armored = false;

    void ReadFields(engine::FieldReader& fields) override;
};

}  // namespace vp
