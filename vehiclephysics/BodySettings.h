#pragma once
// What a template sets for the vehicle body: mass and the resistances that give it a top
// speed. Plain data beside the Vehicle state.

namespace vp {

struct BodySettings {
    float MassKg = 1200.0f;                // kg, > 0
    float DragCoefficient = 0.32f;         // Cd, >= 0
    float FrontalAreaM2 = 2.1f;            // m², >= 0
    float RollingResistance = 0.012f;      // >= 0: rolling force per newton of weight
    float CenterOfMassHeightM = 0.5f;      // m, >= 0: sets the load transfer under acceleration
    float DrivelineInertiaKgm2 = 0.3f;     // kg·m², >= 0: shafts and gears, seen at the driven wheels
};

}  // namespace vp
