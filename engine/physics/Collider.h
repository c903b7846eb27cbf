#pragma once
// The base of the shapes the physics sees (SphereCollider, BoxCollider). A collider belongs
// to its game object like any component; while it is active and enabled it is registered
// with the world's PhysicsWorld. A trigger collider reports contacts (OnTriggerEnter and
// OnTriggerExit to the components of both objects) but never pushes anything; the physics
// here has no solid collision response. A contact needs a Rigidbody on at least one side
// (on the collider's object or a parent).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

// A collider's shape in world space, worked out once per query or physics step.
struct ColliderPose {
    bool isSphere = true;
    Vector3 center;     // m, world
    float radius = 0;   // m, sphere
    Vector3 halfSize;   // m, box half extents along its own axes
    Quaternion rotation;  // box orientation
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;  // m, offset in the object's local space

    Rigidbody* AttachedRigidbody() const;
    virtual ColliderPose WorldPose() const = 0;

    void ReadFields(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
