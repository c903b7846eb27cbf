#pragma once
// Keeps a racing car in its lane: every physics step its x goes back to where it started and
// its heading to the start heading (height, distance and the other turns are the physics').
// Owned by the car's controller, which records the start pose once the car stands on the line.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class LaneKeeper {
public:
    void Record(const engine::Transform& car);
    void Keep(engine::Transform& car) const;

private:
    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation;
};
