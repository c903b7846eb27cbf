/*
 * Turns forces and torques on a body into motion. Force and Acceleration inputs gather in two
 * accumulators that Integrate spends once per step, while Impulse and VelocityChange alter the
 * velocities at once. Enabling the component registers it with its world's physics and disabling
 * takes it out again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {
namespace {

// A quaternion of almost no length has no direction to keep, so it becomes the identity instead of
// dividing by zero.
Quaternion Normalized(const Quaternion& q) {
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 1e-9f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : Quaternion::Identity();
}

// Divides per axis. An axis with zero inertia yields 0, so torque cannot turn the body about it:
// {1, 1, 1} by {0.1, 0, 0.1} gives {10, 0, 10}.
Vector3 Divide(const Vector3& v, const Vector3& by) {
    auto d = [](float a, float b) { return b > 1e-9f ? a / b : 0.0f; };
    return {d(v.x, by.x), d(v.y, by.y), d(v.z, by.z)};
}

}  // namespace

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: accumulatedForce += force; break;
        // Multiplied by mass here because Integrate divides the whole sum by mass again.
        case ForceMode::Acceleration: accumulatedForce += force * mass; break;
        case ForceMode::Impulse: velocity += force / mass; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    const Quaternion r = GetTransform().Rotation();
    switch (mode) {
        case ForceMode::Force: accumulatedTorque += torque; break;
        // The inertia is diagonal only in the body's axes, so the torque is rotated into them,
        // divided, and rotated back to world.
        case ForceMode::Impulse: angularVelocity += r * Divide(r.Inverse() * torque, inertiaTensor); break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            const Vector3 change = torque;
            if (mode == ForceMode::VelocityChange)
                angularVelocity += change;
            else
                accumulatedTorque += r * inertiaTensor.Scaled(r.Inverse() * change);
            break;
        }
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
    AddForce(force, mode);
    AddTorque((point - Position()).Cross(force), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& point) const {
    return velocity + angularVelocity.Cross(point - Position());
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }

void Rigidbody::Integrate(float dt, const Vector3& gravity) {
    // Forces are dropped here too, so they cannot pile up and act all at once when the body stops
    // being kinematic.
    if (isKinematic || dt <= 0.0f) {
        accumulatedForce = accumulatedTorque = Vector3::Zero();
        return;
    }
    Transform& t = GetTransform();
    Vector3 acceleration = accumulatedForce / mass;
    if (useGravity) acceleration += gravity;
    velocity += acceleration * dt;
    // Dividing by 1 + drag * dt never reverses the motion: drag 100 with dt 0.02 leaves a third of
    // the speed, where multiplying by 1 - drag * dt would give -1.
    velocity *= 1.0f / (1.0f + drag * dt);
    // Uses the velocity just updated, so the order of these steps matters.
    t.SetPosition(t.Position() + velocity * dt);

    const Quaternion r = t.Rotation();
    angularVelocity += r * Divide(r.Inverse() * accumulatedTorque, inertiaTensor) * dt;
    angularVelocity *= 1.0f / (1.0f + angularDrag * dt);
    if (angularVelocity.SqrMagnitude() > 0.0f) {
        const Quaternion spin{angularVelocity.x, angularVelocity.y, angularVelocity.z, 0.0f};
        Quaternion q = spin * r;
        // Adds half of dt times spin times rotation, with spin on the left because angular
        // velocity is in world axes. The sum drifts off unit length, hence the normalizing.
        q = {r.x + 0.5f * dt * q.x, r.y + 0.5f * dt * q.y, r.z + 0.5f * dt * q.z, r.w + 0.5f * dt * q.w};
        t.SetRotation(Normalized(q));
    }
    accumulatedForce = accumulatedTorque = Vector3::Zero();
}

void Rigidbody::ReadFields(FieldReader& fields) {
    fields.Read("mass", mass);
    // Integrate and the Impulse mode divide by mass.
    if (mass <= 0.0f) fields.Fail("mass", "must be greater than 0");
    fields.Read("drag", drag);
    fields.Read("angularDrag", angularDrag);
    fields.Read("useGravity", useGravity);
    fields.Read("isKinematic", isKinematic);
    fields.Read("velocity", velocity);
    fields.Read("inertiaTensor", inertiaTensor);
}

void Rigidbody::OnEnable() { GetWorld().Physics().Add(*this); }

void Rigidbody::OnDisable() { GetWorld().Physics().Remove(*this); }

}  // namespace engine
