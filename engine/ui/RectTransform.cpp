/*
 * Works out where widgets sit from their anchors, pivot, size delta and Transform. LocalRect gives
 * the size from the parent's size, LocalToCanvas chains the maps of the ancestors, and CanvasRect
 * and ContainsCanvasPoint combine the two. Nothing is cached here: a change to an ancestor is seen
 * by the next call, and each call walks up the parents again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiFields.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
struct CanvasOfWorld {
    Vector2 size = RectTransform::DESIGN_CANVAS;
};

// Z rotation in degrees from the transform's quaternion (UI widgets turn only about z).
float ZDegrees(const Quaternion& q) {
    // For a turn by a about z, w is cos(a/2) and z is sin(a/2), so these two come to sin(a) and
    // cos(a), and atan2 gives the angle between -180 and 180 degrees.
    const float siny = 2.0f * (q.w * q.z + q.x * q.y);
    const float cosy = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    return std::atan2(siny, cosy) * 180.0f / 3.14159265358979f;
}
}  // namespace

void RectTransform::SetCanvasSize(World& world, Vector2 size) { world.Local<CanvasOfWorld>().size = size; }
Vector2 RectTransform::CanvasSize(World& world) { return world.Local<CanvasOfWorld>().size; }

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3& old = GetTransform().LocalPosition();
    // The z of the local position is no part of the layout and is kept.
    GetTransform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins of 10 left and 30 right in a parent 200 wide give a sizeDelta of -40, so a width of
    // 160, and a position of -10 from the centre: the widget covers 10 to 170.
    sizeDelta = {-(left + right), -(top + bottom)};
    SetAnchoredPosition({(left - right) * 0.5f, (top - bottom) * 0.5f});
}

void RectTransform::SetPivotKeepingRect(Vector2 newPivot) {
    // The pivot's place between the anchors moves with it; only the size delta's share of the
    // rectangle is left for the position to make up.
    const Vector2 p = AnchoredPosition();
    // Moving the pivot from 0 to 0.5 with a sizeDelta of 100 adds 50 to the position. The old
    // pivot is needed here, so it is replaced only afterwards.
    SetAnchoredPosition({p.x + (newPivot.x - pivot.x) * sizeDelta.x, p.y + (newPivot.y - pivot.y) * sizeDelta.y});
    pivot = newPivot;
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    // Looks at the direct parent only: if that has no RectTransform the result is null and callers
    // use the canvas, even when a grandparent has one.
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

RectF RectTransform::LocalRect() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : CanvasSize(GetWorld());
    // Anchors 0.25 to 0.75 in a parent of 400 give 200, and a sizeDelta of 20 makes it 220. With
    // pivot 0.5 the rectangle then starts at -110, since its origin is the pivot.
    const float w = (anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x;
    const float h = (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Affine2D RectTransform::LocalToCanvas() const {
    const RectTransform* parent = ParentRect();
    const Vector2 canvas = CanvasSize(GetWorld());
    RectF parentRect{0, 0, canvas.x, canvas.y};
    Affine2D parentMap;
    if (parent) {
        // Relative to the parent's pivot, so its corner is usually not at zero as the canvas
        // corner is; the anchors below are measured from that corner.
        parentRect = parent->LocalRect();
        parentMap = parent->LocalToCanvas();
    }
    // The pivot's place in the parent's space: between the anchors, plus the position.
    const Vector2 aMin{parentRect.x + anchorMin.x * parentRect.w, parentRect.y + anchorMin.y * parentRect.h};
    const Vector2 aMax{parentRect.x + anchorMax.x * parentRect.w, parentRect.y + anchorMax.y * parentRect.h};
    // A size delta grows the rectangle around the pivot, so the pivot stays at its fraction
    // of the anchored box.
    const Vector2 pivotAt =
        aMin + Vector2((aMax.x - aMin.x) * pivot.x, (aMax.y - aMin.y) * pivot.y) + AnchoredPosition();
    const Vector3& s = GetTransform().LocalScale();
    // Applied from right to left: scale and turn happen around the pivot at the origin, then the
    // pivot is moved to its place in the parent. Translating first would scale and turn the offset
    // too.
    return parentMap * Affine2D::Translate(pivotAt) * Affine2D::Rotate(ZDegrees(GetTransform().LocalRotation())) *
           Affine2D::Scale({s.x, s.y});
}

RectF RectTransform::CanvasRect() const {
    const Affine2D m = LocalToCanvas();
    const RectF r = LocalRect();
    // All four corners are needed, because after a turn any of them can be the outermost.
    const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                                m.Apply({r.x, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsCanvasPoint(Vector2 p) const {
    const Affine2D m = LocalToCanvas();
    // A widget scaled to zero has no inverse map and covers no area, so it contains no point.
    if (std::abs(m.Determinant()) < 1e-8f) {
        return false;
    }
    // Testing in the widget's own space follows a turned rectangle exactly, where CanvasRect would
    // also accept the empty corners of its box.
    const Vector2 local = m.Inverse().Apply(p);
    return LocalRect().Contains(local);
}

void RectTransform::ReadFields(FieldReader& fields) {
    if (std::array<float, 4> m{}; ui_fields::ReadMargins(fields, "stretch", m)) Stretch(m[0], m[1], m[2], m[3]);
    ui_fields::ReadVector2(fields, "anchorMin", anchorMin);
    ui_fields::ReadVector2(fields, "anchorMax", anchorMax);
    ui_fields::ReadVector2(fields, "pivot", pivot);
    ui_fields::ReadVector2(fields, "sizeDelta", sizeDelta);
    // Starts from the current position, which stretch may just have set, because it is written
    // back below in any case.
    Vector2 position = AnchoredPosition();
    ui_fields::ReadVector2(fields, "anchoredPosition", position);
    SetAnchoredPosition(position);
}

}  // namespace engine
