#pragma once
// What a ray cast or sphere sweep reports for one collider it met.

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Vector3 point;         // m, world; for a sweep, where the sphere touches the collider
    Vector3 normal;        // unit, world, facing back along the cast
    float distance = 0.0f;  // m along the cast; 0 for a sweep that starts overlapping
};

}  // namespace engine
