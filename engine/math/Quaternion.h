#pragma once
// A unit quaternion for rotations. Euler angles are in degrees and applied as the game's
// camera poses give them: roll about z, then pitch about x, then yaw about y.

#include "engine/math/Vector3.h"

#include <algorithm>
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

    // The rotation whose forward axis (+z) points along forward and whose up axis leans as
    // close to up as it can; identity for a zero forward. forward parallel to up takes the
    // world's +z as its up instead.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up()) {
        const Vector3 f = forward.Normalized();
        if (f.SqrMagnitude() < 0.5f) return Identity();
        Vector3 r = up.Cross(f);
        if (r.SqrMagnitude() < 1e-12f) r = Vector3::Forward().Cross(f);
        r = r.Normalized();
        const Vector3 u = f.Cross(r);
        // The rotation matrix has the columns r, u, f.
        const float m00 = r.x, m01 = u.x, m02 = f.x;
        const float m10 = r.y, m11 = u.y, m12 = f.y;
        const float m20 = r.z, m21 = u.z, m22 = f.z;
        const float trace = m00 + m11 + m22;
        Quaternion q;
        if (trace > 0.0f) {
            const float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.Normalized();
    }

    // The shortest rotation that turns the direction from into the direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
        const Vector3 a = from.Normalized(), b = to.Normalized();
        if (a.SqrMagnitude() < 0.5f || b.SqrMagnitude() < 0.5f) return Identity();
        const float d = a.Dot(b);
        if (d < -0.999999f) {
            // Opposite directions: half a turn about any axis square to them.
            Vector3 axis = Vector3::Right().Cross(a);
            if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Up().Cross(a);
            return AngleAxis(180.0f, axis);
        }
        const Vector3 c = a.Cross(b);
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
    }

    Quaternion Normalized() const {
        const float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0.0f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quaternion&) const = default;

    Vector3 Forward() const { return *this * Vector3::Forward(); }
    Vector3 Up() const { return *this * Vector3::Up(); }
    Vector3 Right() const { return *this * Vector3::Right(); }
};

}  // namespace engine
