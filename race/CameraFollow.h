#pragma once
// The chase camera of a race: once the race is on it keeps the distance along the track it
// had from the car on the first racing frame, so the car stays where the fly-in left it on
// screen; the sound listener rides with the car. Called after physics has stepped (the
// controller's LateUpdate), so the camera never lags a step behind the car.
//
// Past the finish line it goes on following the car as it rolls on, and while the rival is
// within RIVAL_NEAR_M of it the camera takes in both: it moves across to between their lanes
// and, for a rival behind the car, pulls back so that the rival sits where the car does while
// racing and the car further up the road; easing there rather than jumping.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class CameraFollow {
public:
    void Bind(engine::Handle<engine::GameObject> camera, engine::Handle<engine::GameObject> audioListener);
    // Forgets the distance, taken again on the next Follow.
    void Reset() {
        distanceTaken = false;
        distance = 0.0f;
        finishPullBack = 0.0f;
    }
    // Before the start: the listener stands at the car.
    void PlaceListener(const engine::Transform& car);
    void Follow(const engine::Transform& car);
    // After the finish line, once a frame: `rival` is none without one; dt the frame's seconds.
    void FollowFinish(const engine::Transform& car, const engine::Transform* rival, float dt);

    static constexpr float RIVAL_NEAR_M = 30.0f;          // m along the track between the two cars
    static constexpr float FINISH_EASE_PER_SEC = 2.5f;  // 1/s, how fast the camera settles on its mark
    engine::GameObject* Camera() const { return camera.Get(); }

private:
    // The camera to move with the car, its distance taken on the first call and the listener
    // placed at the car; none without a camera.
    engine::Transform* Ride(const engine::Transform& car);

    engine::Handle<engine::GameObject> camera;
    engine::Handle<engine::GameObject> audioListener;
    float distance = 0.0f;  // m, camera z − car z
    bool distanceTaken = false;
    float finishPullBack = 0.0f;  // m, past the line: how far back the camera has eased for the rival
};
