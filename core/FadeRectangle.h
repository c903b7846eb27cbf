#pragma once
// Draws the scene fader's rectangle: while the fader runs a transition, its colour with the
// current fade alpha, over the whole screen and on top of every canvas. Sits on the fader's
// own object (so it survives scene loads with it) and only reads the fader's state.

#include "engine/scene/Handle.h"
#include "engine/ui/ScreenPainter.h"

class FadeManager;

class FadeRectangle : public engine::ScreenPainter {
public:
    static constexpr int PAINT_ORDER = 1000;  // above every other overlay

    int PaintOrder() const override { return PAINT_ORDER; }
    void Paint(engine::Renderer& renderer) override;
};
