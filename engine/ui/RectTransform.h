#pragma once
// Where a widget sits: a rectangle placed inside its parent's rectangle by anchors (fractions
// of the parent, (0,0) top-left to (1,1) bottom-right), a pivot (fraction of its own size),
// a size delta (added to the anchored size) and the anchored position. The anchored position
// is the object's Transform local position (x, y in canvas units, +y down), so tweens of
// local position move widgets; the Transform's scale and z rotation (degrees, clockwise on
// screen) turn and scale the widget and its children around the pivot.
//
// A component on a UI object; the object's Transform owns nothing here. A widget object
// without a parent RectTransform is laid out in the full canvas.

#include "engine/math/Vector2.h"
#include "engine/render/RectF.h"
#include "engine/scene/Component.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};  // [0, 1] of the parent
    Vector2 anchorMax{0.5f, 0.5f};  // [0, 1] of the parent
    Vector2 pivot{0.5f, 0.5f};      // [0, 1] of own size
    Vector2 sizeDelta{100.0f, 100.0f};  // canvas units

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // Convenience: anchors and pivot together, and stretch-to-parent with margins.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A new pivot with the (unscaled) rectangle left where it is: what scaling and turning go
    // around.
    void SetPivotKeepingRect(Vector2 newPivot);

    // Own rectangle in own space, relative to the pivot (unscaled canvas units).
    RectF LocalRect() const;
    Vector2 Size() const { const RectF r = LocalRect(); return {r.w, r.h}; }
    // The map from own space to the canvas.
    Affine2D LocalToCanvas() const;
    // Axis-aligned bounds on the canvas (the rotated rectangle's box).
    RectF CanvasRect() const;
    bool ContainsCanvasPoint(Vector2 p) const;

    // The rectangle of the parent widget (its LocalRect), or the whole canvas.
    RectTransform* ParentRect() const;

    // The canvas size every root widget of a world is laid out in: the display's, which the
    // frontend and the UI system set on the world they draw each frame; 1280 × 720, the
    // design canvas, until then. Each world has its own.
    static constexpr Vector2 DESIGN_CANVAS{1280.0f, 720.0f};
    static void SetCanvasSize(World& world, Vector2 size);
    static Vector2 CanvasSize(World& world);

    // anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition as [x, y]; "stretch":
    // [left, top, right, bottom] fills the parent with those margins (read first).
    void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
