/*
 * Stores the motion worked out by the vehicle's step and advances the drawn angle, wrapped to stay
 * within one turn either way.
 */
#include "vehiclephysics/Wheel.h"

#include <cmath>
#include <numbers>

namespace vp {

void Wheel::SetMotion(float angularVelocity_, float slipRatio_, bool sliding_, float dtSec) {
    angularVelocity = angularVelocity_;
    slipRatio = slipRatio_;
    sliding = sliding_;
    rotationRad = std::fmod(rotationRad + angularVelocity * dtSec, 2.0f * std::numbers::pi_v<float>);
}

}  // namespace vp
