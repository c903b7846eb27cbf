/*
 * Turns the bound vehicle's engine RPM into a needle angle and sets it as the widget's local
 * rotation.
 */
#include "vehiclephysics/dashboard/RpmGauge.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Transform.h"
#include "vehiclephysics/components/VehicleController.h"

#include <algorithm>

namespace vp {

float RpmGauge::NeedleAngleDeg(float rpm) const {
    // The clamp is what holds the needle at its stops. With the defaults, 4000 RPM gives a share
    // of 0.5 and 270 degrees; 9000 RPM stays at 360.
    const float share = MaxRPM > 0.0f ? std::clamp(rpm / MaxRPM, 0.0f, 1.0f) : 0.0f;
    return ZeroAngleDeg + SweepDeg * share;
}

void RpmGauge::Bind(VehicleController* v) {
    vehicle = v;
}

float RpmGauge::ShownRPM() const {
    const VehicleController* v = vehicle.Get();
    return v ? v->EngineRPM() : 0.0f;
}

void RpmGauge::ReadFields(engine::FieldReader& fields) {
    fields.Read("maxRPM", MaxRPM);
    fields.Read("zeroAngle", ZeroAngleDeg);
    fields.Read("sweep", SweepDeg);
    // The negated test also fails on NaN.
    if (!(MaxRPM > 0.0f)) {
        fields.Fail("maxRPM", "must be above 0");
    }
}

void RpmGauge::Refresh() {
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, NeedleAngleDeg(ShownRPM())));
}

}  // namespace vp
