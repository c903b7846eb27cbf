#pragma once
// ChaseCamera: the scene's camera for the chase view ("Main Camera" in the race). Its
// object's pose is the camera's pose, so the race moves it like any object (the fly-in
// tween, following the player, the shake); the component adds the lens. The chase view
// looks through the first enabled one of its world.

#include "engine/math/Vector3.h"
#include "engine/render3d/Camera3D.h"
#include "engine/scene/Component.h"

class ChaseCamera : public engine::Component {
public:
    float FieldOfViewDeg = 60.0f;  // vertical, degrees, (0, 180)
    float NearPlane = 0.3f;        // m, > 0

    // Puts the camera's object at the chase pose behind a point (a vehicle's position):
    // ChaseView::CAMERA_OFFSET_POS above and behind it, pitched CAMERA_PITCH_DEG down.
    void Follow(const engine::Vector3& target);
    // The lens at the object's pose; the far plane and viewport are the view's to set.
    void ApplyTo(engine::Camera3D& camera) const;

    void ReadFields(engine::FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};
