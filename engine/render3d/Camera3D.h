#pragma once
// Camera3D: a perspective camera for the chase view. It sits at a world position, looks
// along its rotation's forward axis (+z when unrotated) with +y up, and sees a vertical field
// of view. It maps world points to the canvas (canvas units, +y down) with a depth in metres
// along its view axis. A plain value: the race moves it, the renderer reads it each frame.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace engine {

struct ProjectedPoint {
    Vector2 screen;  // canvas units
    float depth;     // m along the view axis, > near plane
};

class Camera3D {
public:
    Vector3 position;                     // m, world
    Quaternion rotation;                  // world from camera
    float fieldOfViewDeg = 60.0f;         // vertical, degrees, (0, 180)
    float nearPlane = 0.3f;               // m, > 0
    float farPlane = 1200.0f;             // m, > nearPlane
    Vector2 viewportSize{1280.0f, 720.0f};  // canvas units
    Vector2 viewportOrigin{0.0f, 0.0f};     // canvas units, top-left of the view

    // World point to camera space (+z forward, +y up, +x right).
    Vector3 ToView(const Vector3& world) const { return rotation.Inverse() * (world - position); }
    // Camera-space point (z > 0) to the canvas.
    Vector2 ViewToScreen(const Vector3& view) const;
    // World point to the canvas; nothing when it lies behind the near plane.
    std::optional<ProjectedPoint> Project(const Vector3& world) const;
    // Pixels per metre at a given depth (for sizing billboards and particles).
    float ScaleAtDepth(float depth) const;
    // Whether a sphere may be seen at all (inside the view pyramid between near and far).
    bool MaySee(const Vector3& center, float radius) const;
    // The canvas y of the horizon (the vanishing line of level ground); may lie off screen.
    float HorizonY() const;

    Vector3 Forward() const { return rotation.Forward(); }
    Vector3 Right() const { return rotation.Right(); }
    Vector3 Up() const { return rotation.Up(); }

private:
    float FocalLength() const;  // canvas units at depth 1
};

}  // namespace engine
