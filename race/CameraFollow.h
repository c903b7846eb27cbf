#pragma once
// The chase camera of a race: once the race is on it keeps the distance along the track it
// had from the car on the first racing frame, so the car stays where the fly-in left it on
// screen; the sound listener rides with the car. Called after physics has stepped (the
// controller's LateUpdate), so the camera never lags a step behind the car.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class CameraFollow {
public:
    void Bind(engine::Handle<engine::GameObject> camera, engine::Handle<engine::GameObject> audioListener);
    // Forgets the distance, taken again on the next Follow.
    void Reset() { distanceTaken = false; distance = 0.0f; }
    // Before the start: the listener stands at the car.
    void PlaceListener(const engine::Transform& car);
    void Follow(const engine::Transform& car);
    engine::GameObject* Camera() const { return camera.Get(); }

private:
    engine::Handle<engine::GameObject> camera;
    engine::Handle<engine::GameObject> audioListener;
    float distance = 0.0f;  // m, camera z − car z
    bool distanceTaken = false;
};
