#pragma once
// One wheel's running state beside its settings: spin, load, slip, its controller's friction
// and the surface preset the ground detection found under it. Owned by a Vehicle.
// Driven wheels turn together (a locked axle); free wheels roll with the body.

#include "vehiclephysics/WheelFriction.h"
#include "vehiclephysics/WheelSettings.h"

namespace vp {

class Wheel {
public:
    explicit Wheel(const WheelSettings& settings) : settings(settings) {}

    WheelSettings& Settings() { return settings; }
    const WheelSettings& Settings() const { return settings; }
    WheelFriction& Friction() { return friction; }
    const WheelFriction& Friction() const { return friction; }

    // The surface under the wheel: null until the ground detection has seen the ground or
    // the host assigns one.
    const FrictionPreset* SurfacePreset() const { return surfacePreset; }
    void SetSurfacePreset(const FrictionPreset* preset) { surfacePreset = preset; }
    bool HasSurfacePreset() const { return surfacePreset != nullptr; }

    float AngularVelocity() const { return angularVelocity; }   // rad/s, + rolling forward
    float RotationRad() const { return rotationRad; }           // rad, for drawing
    float NormalLoadN() const { return normalLoadN; }           // N
    float SlipRatio() const { return slipRatio; }               // [-1, 1], + wheel faster than ground
    bool IsSliding() const { return sliding; }

    // Written by the vehicle's step.
    void SetMotion(float angularVelocity_, float slipRatio_, bool sliding_, float dtSec);
    void SetNormalLoad(float loadN) { normalLoadN = loadN; }

private:
    WheelSettings settings;
    WheelFriction friction;
    const FrictionPreset* surfacePreset = nullptr;
    float angularVelocity = 0.0f;
    float rotationRad = 0.0f;
    float normalLoadN = 0.0f;
    float slipRatio = 0.0f;
    bool sliding = false;
};

}  // namespace vp
