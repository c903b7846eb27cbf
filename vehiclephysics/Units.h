#pragma once
// Unit conversions shared by the package.

#include <numbers>

namespace vp {

constexpr float RpmToRadPerSec(float rpm) { return rpm * (2.0f * std::numbers::pi_v<float> / 60.0f); }
constexpr float RadPerSecToRpm(float radPerSec) { return radPerSec * (60.0f / (2.0f * std::numbers::pi_v<float>)); }
constexpr float MpsToKmh(float mps) { return mps * 3.6f; }
constexpr float GRAVITY_MPS2 = 9.81f;     // m/s²
constexpr float AIR_DENSITY_KGM3 = 1.2f;  // kg/m³

}  // namespace vp
