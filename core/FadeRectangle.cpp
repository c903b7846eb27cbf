/*
 * Fills the whole canvas with the fader's colour at its clamped alpha, and paints nothing without
 * a fader on the same object or outside a transition.
 */
#include "core/FadeRectangle.h"

#include "core/FadeManager.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

void FadeRectangle::Paint(engine::Renderer& renderer) {
    const FadeManager* fader = GetComponent<FadeManager>();
    if (fader == nullptr || !fader->isFading) {
        return;
    }
    const engine::Vector2 size = renderer.CanvasSize();
    renderer.FillRect({0.0f, 0.0f, size.x, size.y}, fader->fadeColor.WithAlpha(std::clamp(fader->fadeAlpha, 0.0f, 1.0f)));
}
