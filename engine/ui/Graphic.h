#pragma once
// The base of every widget that draws something (Image, Text): a colour (tint with alpha)
// and whether the pointer can hit it. A graphic hit by the pointer takes the hit even
// without a handler, which is how a dialog's dimmer blocks the screen below it.
// A component beside the object's RectTransform.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawContext.h"

#include <optional>

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // The look of a control's state (pressed, disabled), multiplied with color when drawn;
    // kept apart so that effects animating color and a control's look never overwrite
    // each other.
    Color stateTint = Color::White();

    // color × stateTint with the canvas groups' alpha.
    Color DrawColor(const UiDrawContext& context) const {
        Color c = color * stateTint;
        c.a *= context.groupAlpha;
        return c;
    }

    RectTransform* Rect() const;
    virtual void Draw(UiDrawContext& context) = 0;
    // Before the frame is drawn: tells the renderer the pixels the next Draw surely covers
    // with opaque ones (Renderer::PromiseOpaqueCopy), inside clip; most graphics promise none.
    virtual void PromiseCover(UiDrawContext& context, const std::optional<RectF>& clip) {
        (void)context;
        (void)clip;
    }
    // color ([r, g, b, a] or "#RRGGBBAA"), raycastTarget.
    void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
