#pragma once
// A component that draws straight onto the screen in the frame's draw pass: in the World
// layer before every canvas (the 3D chase view) or in the Overlay layer after them (the
// scene fader's rectangle, development overlays). Within a layer, lower order first.
// Painters register themselves in their world while enabled, so the pass never searches it.

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class ScreenPainter : public Component {
public:
    enum class Layer { World, Overlay };

    virtual Layer PaintLayer() const { return Layer::Overlay; }
    virtual int PaintOrder() const { return 0; }
    virtual void Paint(Renderer& renderer) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The world's enabled painters of a layer, in order.
    static std::vector<ScreenPainter*> Painters(World& world, Layer layer);
};

}  // namespace engine
