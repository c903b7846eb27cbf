#pragma once
// A body the physics moves on the fixed step: mass, linear and angular velocity, forces and
// impulses, gravity on or off. Forces added during a step act on the next integration and
// are then cleared. A kinematic body is moved by its owner only (velocity is ignored) but
// still counts for trigger contacts. Integration is semi-implicit Euler on the object's
// world pose.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode {
    Force,           // N, continuous over the step
    Acceleration,    // m/s², continuous, mass ignored
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;           // kg, > 0
    float drag = 0.0f;           // 1/s, linear damping
    float angularDrag = 0.05f;   // 1/s
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;            // m/s, world
    Vector3 angularVelocity;     // rad/s, world
    Vector3 inertiaTensor = {0.1f, 0.1f, 0.1f};  // kg·m², diagonal in the body's axes

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);  // N·m, world
    // A force at a world point: the force plus the torque it makes about the body's position.
    void AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);
    // Velocity of a world point fixed to the body (m/s).
    Vector3 GetPointVelocity(const Vector3& point) const;
    Vector3 Position() const;

    // One fixed step of dt seconds; called by the PhysicsWorld.
    void Integrate(float dt, const Vector3& gravity);

    void ReadFields(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 accumulatedForce;   // N
    Vector3 accumulatedTorque;  // N·m
};

}  // namespace engine
