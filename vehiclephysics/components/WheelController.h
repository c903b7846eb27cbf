#pragma once
// A wheel of a vehicle template: its size, drive and brake (template fields), and, once the
// vehicle controller on an ancestor has built the physics, the wheel's friction (active
// preset, forward and side coefficients) and surface preset, read and written at any time.
// Turns its object to show the wheel's rotation. Owned by its wheel object.

#include "engine/scene/Component.h"
#include "vehiclephysics/WheelSettings.h"

namespace vp {

class Wheel;
struct WheelFriction;

class WheelController : public engine::Component {
public:
    const WheelSettings& Settings() const { return settings; }
    // Null until the vehicle controller has awoken.
    Wheel* GetWheel() const { return wheel; }
    WheelFriction* Friction() const;

    void ReadFields(engine::FieldReader& fields) override;
    void LateUpdate() override;

private:
    friend class VehicleController;
    WheelSettings settings;
    Wheel* wheel = nullptr;
};

}  // namespace vp
