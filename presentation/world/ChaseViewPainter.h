#pragma once
// ChaseViewPainter: the component that puts a ChaseView into a scene. It owns the view,
// steps it with the world's frame time in Update and draws it in the frame's draw phase,
// in the World layer under every canvas. Whatever drives the scene (the race, the world
// gallery) reaches the view through View() to place cars, zombies, shots and effects.

#include "engine/ui/ScreenPainter.h"
#include "presentation/world/ChaseView.h"

class ChaseViewPainter : public engine::ScreenPainter {
public:
    ChaseView& View() { return view; }

    Layer PaintLayer() const override { return Layer::World; }
    void Update() override;
    void Paint(engine::Renderer& renderer) override;

private:
    ChaseView view;
};
