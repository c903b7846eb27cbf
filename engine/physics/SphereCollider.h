#pragma once
// A sphere of the given radius around the collider's centre; the object's largest scale
// axis scales the radius.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // m, > 0

    ColliderPose WorldPose() const override;
    void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
