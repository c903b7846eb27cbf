#pragma once
// A unit quaternion for rotations. Euler angles are in degrees and applied as the game's
// camera poses give them: roll about z, then pitch about x, then yaw about y.

#include "engine/math/Vector3.h"

#include <cmath>
#include <numbers>

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation of angleDeg degrees about the (not necessarily unit) axis.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis) {
        const Vector3 n = axis.Normalized();
        const float half = angleDeg * std::numbers::pi_v<float> / 360.0f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    // Pitch about x, yaw about y, roll about z, all in degrees.
    static Quaternion Euler(float pitchDeg, float yawDeg, float rollDeg) {
        return AngleAxis(yawDeg, Vector3::Up()) * AngleAxis(pitchDeg, Vector3::Right()) *
               AngleAxis(rollDeg, Vector3::Forward());
    }
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }

    // Rotates a vector.
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 q{x, y, z};
        const Vector3 t = q.Cross(v) * 2.0f;
        return v + t * w + q.Cross(t);
    }

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quaternion&) const = default;

    Vector3 Forward() const { return *this * Vector3::Forward(); }
    Vector3 Up() const { return *this * Vector3::Up(); }
    Vector3 Right() const { return *this * Vector3::Right(); }
};

}  // namespace engine
