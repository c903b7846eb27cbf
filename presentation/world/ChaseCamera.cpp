/*
 * Keeps the camera's pose in its object's transform and copies it, with the lens values, into a
 * Camera3D on request, so whatever moved the object last decides the view.
 */
#include "presentation/world/ChaseCamera.h"

#include "engine/scene/World.h"
#include "engine/scene/FieldReader.h"
#include "presentation/world/ChaseView.h"

void ChaseCamera::Follow(const engine::Vector3& target) {
    // An absolute pose: yaw and roll return to 0, and any offset added earlier is overwritten.
    GetTransform().SetPositionAndRotation(target + ChaseView::CAMERA_OFFSET_POS,
                                          engine::Quaternion::Euler(ChaseView::CAMERA_PITCH_DEG, 0.0f, 0.0f));
}

void ChaseCamera::ApplyTo(engine::Camera3D& camera) const {
    camera.position = GetTransform().Position();
    camera.rotation = GetTransform().Rotation();
    camera.fieldOfViewDeg = FieldOfViewDeg;
    camera.nearPlane = NearPlane;
}

void ChaseCamera::ReadFields(engine::FieldReader& fields) {
    fields.Read("fieldOfViewDeg", FieldOfViewDeg);
    fields.Read("nearPlane", NearPlane);
    // Both ends are excluded, and NaN fails as well.
    if (!(FieldOfViewDeg > 0.0f && FieldOfViewDeg < 180.0f)) fields.Fail("fieldOfViewDeg", "must lie between 0 and 180");
    if (!(NearPlane > 0.0f)) fields.Fail("nearPlane", "must be above 0");
}

void ChaseCamera::OnEnable() { GetWorld().Enabled<ChaseCamera>().Add(this); }
void ChaseCamera::OnDisable() { GetWorld().Enabled<ChaseCamera>().Remove(this); }
