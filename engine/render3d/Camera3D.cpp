#include "engine/render3d/Camera3D.h"

#include <cmath>
#include <numbers>

namespace engine {

float Camera3D::FocalLength() const {
    const float half = fieldOfViewDeg * std::numbers::pi_v<float> / 360.0f;
    return viewportSize.y * 0.5f / std::tan(half);
}

Vector2 Camera3D::ViewToScreen(const Vector3& v) const {
    const float f = FocalLength();
    return {viewportOrigin.x + viewportSize.x * 0.5f + v.x / v.z * f,
            viewportOrigin.y + viewportSize.y * 0.5f - v.y / v.z * f};
}

std::optional<ProjectedPoint> Camera3D::Project(const Vector3& world) const {
    const Vector3 v = ToView(world);
    if (v.z < nearPlane) return std::nullopt;
    return ProjectedPoint{ViewToScreen(v), v.z};
}

float Camera3D::ScaleAtDepth(float depth) const { return depth > 0 ? FocalLength() / depth : 0.0f; }

bool Camera3D::MaySee(const Vector3& center, float radius) const {
    const Vector3 v = ToView(center);
    if (v.z + radius < nearPlane || v.z - radius > farPlane) return false;
    // Side planes of the pyramid: compare against the half extents at that depth, widened
    // by the radius over the plane's slant.
    const float f = FocalLength();
    const float halfW = viewportSize.x * 0.5f / f;
    const float halfH = viewportSize.y * 0.5f / f;
    const float z = std::max(v.z, 0.0f);
    const float slackX = radius * std::sqrt(1.0f + halfW * halfW);
    const float slackY = radius * std::sqrt(1.0f + halfH * halfH);
    return std::fabs(v.x) <= z * halfW + slackX && std::fabs(v.y) <= z * halfH + slackY;
}

float Camera3D::HorizonY() const {
    // A direction along the ground straight ahead: its view-space y/z is the horizon slope.
    Vector3 flat = Forward();
    flat.y = 0;
    if (flat.SqrMagnitude() < 1e-8f) flat = Vector3::Forward();
    const Vector3 v = rotation.Inverse() * flat.Normalized();
    if (v.z <= 1e-4f) return v.y > 0 ? -1e6f : 1e6f;
    return viewportOrigin.y + viewportSize.y * 0.5f - v.y / v.z * FocalLength();
}

}  // namespace engine
