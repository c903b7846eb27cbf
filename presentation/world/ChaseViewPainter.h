#pragma once
// ChaseViewPainter: the component that draws the chase view of its scene. Each frame it
// gathers what the scene holds from its world's lists of enabled parts (World::Enabled): the first
// enabled ChaseCamera's pose and lens, the first WorldSky's sky (rain streaks under RAIN),
// every FieldScenery, VehicleModel, ZombieLook, BulletLook and ParticleEffect of its own
// world, and draws them in the World layer under every canvas. Whoever builds the scene
// (the race, the world gallery) only instantiates templates and moves their objects. The
// view's own lists (View()) are drawn too, for callers that feed it directly.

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
