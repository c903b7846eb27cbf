#include "race/CameraFollow.h"

#include "engine/scene/Transform.h"

void CameraFollow::Bind(engine::Handle<engine::GameObject> cameraObject, engine::Handle<engine::GameObject> listener) {
    camera = cameraObject;
    audioListener = listener;
    Reset();
}

void CameraFollow::PlaceListener(const engine::Transform& car) {
    if (audioListener) audioListener->GetTransform().SetPosition(car.Position());
}

void CameraFollow::Follow(const engine::Transform& car) {
    if (!camera) return;
    engine::Transform& view = camera->GetTransform();
    const engine::Vector3 at = car.Position();
    if (!distanceTaken) {
        distance = view.Position().z - at.z;
        distanceTaken = true;
    }
    PlaceListener(car);
    engine::Vector3 to = view.Position();
    to.z = at.z + distance;
    view.SetPosition(to);
}
