#pragma once
// What a template sets for one wheel: where it sits, its size and inertia, whether the
// engine drives it and how hard its brake bites. Plain data beside the Wheel state.

#include <string>

namespace vp {

struct WheelSettings {
    std::string Name;                 // the wheel's object name in the template ("WheelFL", ...)
    float PositionXM = 0.0f;          // m, across the body from its centre of mass (+x right)
    float PositionZM = 0.0f;          // m, along the body from its centre of mass (+z forward)
    float RadiusM = 0.32f;            // m, > 0
    float InertiaKgm2 = 1.0f;         // kg·m², > 0: wheel, tire and hub
    bool Driven = false;              // the engine drives it
    float MaxBrakeTorqueNm = 1500.0f; // N·m, >= 0 at full brake input
};

}  // namespace vp
