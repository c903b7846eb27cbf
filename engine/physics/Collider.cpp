/*
 * Turns colliders into world-space shapes and keeps them registered with the physics while
 * enabled. The physics asks for WorldPose afresh rather than caching it here, so moving or scaling
 * the object needs no notification. Field reading takes the shared fields first, then the shape's
 * own, and reports sizes out of range.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponentInParent<Rigidbody>(); }

void Collider::ReadFields(FieldReader& fields) {
    fields.Read("isTrigger", isTrigger);
    fields.Read("center", center);
}

void Collider::OnEnable() { GetWorld().Physics().Add(*this); }

void Collider::OnDisable() { GetWorld().Physics().Remove(*this); }

ColliderPose SphereCollider::WorldPose() const {
    const Transform& t = GetTransform();
    const Vector3 s = t.LossyScale();
    ColliderPose pose;
    pose.isSphere = true;
    pose.center = t.TransformPoint(center);
    // A sphere cannot stretch, so the largest scale factor wins: radius 0.5 under scale (1, 2, -3)
    // becomes 1.5.
    pose.radius = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return pose;
}

void SphereCollider::ReadFields(FieldReader& fields) {
    Collider::ReadFields(fields);
    fields.Read("radius", radius);
    if (radius <= 0.0f) fields.Fail("radius", "must be greater than 0");
}

ColliderPose BoxCollider::WorldPose() const {
    const Transform& t = GetTransform();
    const Vector3 s = t.LossyScale();
    ColliderPose pose;
    pose.isSphere = false;
    pose.center = t.TransformPoint(center);
    // Mirroring scales are made positive because the box tests need half extents of at least 0:
    // size 2 under scale -3 gives 3.
    pose.halfSize = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    pose.rotation = t.Rotation();
    return pose;
}

void BoxCollider::ReadFields(FieldReader& fields) {
    Collider::ReadFields(fields);
    fields.Read("size", size);
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) fields.Fail("size", "edges cannot be negative");
}

}  // namespace engine
