#pragma once
// The UI pass: lays out the layout groups, walks every canvas of a world in sorting order and
// its widgets in child order (the drawing order), and draws them; the same walk gives the
// event system its hit-test order and, for every graphic, the control a press or a drag on it
// goes to. Owns the text cache of the renderer it draws with. One per frontend (the game
// window) or test.
//
// The walk is kept in the world it was made for: the pointer reuses it for every event of a
// frame, walking again only when the object tree has changed shape since (a click opened a
// dialog); the draw pass always walks again, so it shows the frame's final state (a fading
// canvas group's alpha).

#include "engine/render/Renderer.h"
#include "engine/text/TextCache.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Component;
class Graphic;
class PointerHandler;
class World;

// A control that takes the pointer, as its component and its handler side (no cast needed).
struct PointerTarget {
    Component* component = nullptr;
    PointerHandler* handler = nullptr;
};

struct UiDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;           // canvas groups' product
    bool blocksRaycasts = true;   // no canvas group above lets the pointer through
    std::optional<RectF> clip;    // masks above, on the canvas
    PointerTarget press;          // the nearest enabled control at or above that takes clicks
    PointerTarget drag;           // the nearest one that takes drags (a scroll view)
};

class UiSystem {
public:
    // The world's graphics in drawing order, after laying out the groups; walked at most once
    // a frame unless the tree changed shape. Valid until the tree changes or the next frame.
    static const std::vector<UiDrawItem>& Collect(World& world);
    // What a drawn frame does to the widgets without painting (the layout groups): a frame
    // nobody sees leaves the UI exactly as a drawn one would. The walk is not needed for
    // that; Collect makes it when something asks.
    static void Layout(World& world);
    // Walks the world's graphics for this frame's drawing before anything is drawn, and lets
    // them promise the renderer what they will cover (Graphic::PromiseCover); Draw then draws
    // that very walk. Without it, Draw walks itself.
    void Prepare(World& world, Renderer& renderer);
    void Draw(World& world, Renderer& renderer);
    TextCache& Texts() { return texts; }

private:
    TextCache texts;
    const World* preparedWorld = nullptr;  // Prepare's walk, until Draw draws it
    std::uint64_t preparedFrame = 0;
};

}  // namespace engine
