#pragma once
// The low-beam lights of a vehicle: on or off, with the colour and spacing the renderer
// draws them with. A template field block on the "LowBeams" child of a vehicle.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace vp {

class VehicleLights : public engine::Component {
public:
    bool IsLowBeamOn() const { return lowBeamOn; }
    void SetLowBeam(bool on) { lowBeamOn = on; }
    float SpacingM() const { return spacingM; }
    const engine::Color& LightColor() const { return color; }

    void ReadFields(engine::FieldReader& fields) override;

private:
    bool lowBeamOn = true;
    float spacingM = 1.2f;   // m between the two lamps
    engine::Color color{1.0f, 0.95f, 0.8f, 1.0f};
};

}  // namespace vp
