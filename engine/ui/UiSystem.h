#pragma once
// The UI pass: lays out the layout groups, walks every canvas in sorting order and its
// widgets in child order (the drawing order), and draws them; the same walk gives the event
// system its hit-test order. Owns the text cache of the renderer it draws with. One per
// frontend (the game window) or test.

#include "engine/render/Renderer.h"
#include "engine/text/TextCache.h"

#include <optional>
#include <vector>

namespace engine {

class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;           // canvas groups' product
    bool blocksRaycasts = true;   // no canvas group above lets the pointer through
    std::optional<RectF> clip;    // masks above, on the canvas
};

class UiSystem {
public:
    // Every enabled graphic in drawing order, after laying out the groups.
    static std::vector<UiDrawItem> Collect();
    void Draw(Renderer& renderer);
    TextCache& Texts() { return texts; }

private:
    TextCache texts;
};

}  // namespace engine
