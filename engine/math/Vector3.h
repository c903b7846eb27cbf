/*
 * Plain value arithmetic that the rotations and the physics queries build on. Operators return new
 * vectors and only the compound assignments change their object. Lengths come from Dot through
 * SqrMagnitude, so comparing squared lengths avoids the square root.
 */
#pragma once
// A 3D vector of floats: positions (m), velocities (m/s), forces (N), directions.
// World axes: +x right, +y up, +z forward along the track.

#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison of each component, with no tolerance: results of rounding arithmetic rarely
    // compare equal.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    // The order of the operands sets the sign: Up().Cross(Forward()) is (1, 0, 0), which is
    // Right(), and swapping the two gives (-1, 0, 0).
    constexpr Vector3 Cross(const Vector3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    // Component-wise product (scales).
    constexpr Vector3 Scaled(const Vector3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr float SqrMagnitude() const { return Dot(*this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; the zero vector stays zero.
    Vector3 Normalized() const {
        // Lengths up to 1e-6 count as zero, which avoids dividing by almost nothing. Callers can
        // therefore detect a missing direction by a squared length under 0.5, as a result is
        // either about 1 or exactly 0 long.
        const float m = Magnitude();
        return m > 1e-6f ? *this / m : Zero();
    }

    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    // t is not clamped: 0 gives a, 1 gives about b, and values outside that range extrapolate
    // along the same line.
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace engine
