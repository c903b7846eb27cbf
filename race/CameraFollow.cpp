/*
 * Places the race camera and the sound listener relative to the car. Both follow calls go through
 * Ride, which measures the z distance once after each Reset and moves the listener; each then
 * writes the camera's new position, leaving its height alone. Follow also leaves x alone.
 */
#include "race/CameraFollow.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

void CameraFollow::Bind(engine::Handle<engine::GameObject> cameraObject, engine::Handle<engine::GameObject> listener) {
    camera = cameraObject;
    audioListener = listener;
    Reset();
}

void CameraFollow::PlaceListener(const engine::Transform& car) {
    if (audioListener) audioListener->GetTransform().SetPosition(car.Position());
}

engine::Transform* CameraFollow::Ride(const engine::Transform& car) {
    if (!camera) return nullptr;
    engine::Transform& view = camera->GetTransform();
    // Taken before the camera is first moved, since it is the gap on screen at that moment that
    // must be kept.
    if (!distanceTaken) {
        distance = view.Position().z - car.Position().z;
        distanceTaken = true;
    }
    PlaceListener(car);
    return &view;
}

void CameraFollow::Follow(const engine::Transform& car) {
    engine::Transform* ridden = Ride(car);
    if (!ridden) return;
    engine::Transform& view = *ridden;
    const engine::Vector3 at = car.Position();
    engine::Vector3 to = view.Position();
    to.z = at.z + distance;
    view.SetPosition(to);
}

void CameraFollow::FollowFinish(const engine::Transform& car, const engine::Transform* rival, float dt) {
    engine::Transform* ridden = Ride(car);
    if (!ridden) return;
    engine::Transform& view = *ridden;
    const engine::Vector3 at = car.Position();
    float pullBack = 0.0f;  // m further back than the chase distance
    const float x = view.Position().x;
    float targetX = at.x;
    if (rival) {
        const engine::Vector3 other = rival->Position();
        const float behind = at.z - other.z;  // m, > 0 while the rival is behind the car
        // With the car at z 500 and the rival at 480, behind is 20, so the camera eases 20 m back.
        // A rival at 520 gives -20, clamped to 0: the camera only moves across.
        if (std::fabs(behind) <= RIVAL_NEAR_M) {
            targetX = 0.5f * (at.x + other.x);
            pullBack = std::clamp(behind, 0.0f, RIVAL_NEAR_M);
        }
    }
    // The camera rides with the car; only its offsets ease, frame-rate independently.
    const float k = 1.0f - std::exp(-FINISH_EASE_PER_SEC * std::max(0.0f, dt));
    // At dt 0.1 s k is about 0.22, so 22% of the gap closes.
    finishPullBack += (pullBack - finishPullBack) * k;
    engine::Vector3 to = view.Position();
    to.z = at.z + distance - finishPullBack;
    to.x = x + (targetX - x) * k;
    view.SetPosition(to);
}
