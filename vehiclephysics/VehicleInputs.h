#pragma once
// The driver's analogue inputs as the vehicle reads them on each step.

namespace vp {

struct VehicleInputs {
    float Throttle = 0.0f;   // [0, 1]
    float Brake = 0.0f;      // [0, 1]
};

}  // namespace vp
