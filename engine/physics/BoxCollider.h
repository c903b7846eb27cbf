#pragma once
// A box of the given size around the collider's centre, turned and scaled with its object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();  // m, edge lengths

    ColliderPose WorldPose() const override;
    void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
