/*
 * Keeps painters in their world's registry while they are enabled, and builds a new ordered list
 * of one layer's painters at each request.
 */
#include "engine/ui/ScreenPainter.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

void ScreenPainter::OnEnable() { GetWorld().Enabled<ScreenPainter>().Add(this); }

void ScreenPainter::OnDisable() { GetWorld().Enabled<ScreenPainter>().Remove(this); }

std::vector<ScreenPainter*> ScreenPainter::Painters(World& world, Layer layer) {
    std::vector<ScreenPainter*> out;
    for (ScreenPainter* p : world.Enabled<ScreenPainter>().All())
        if (p->PaintLayer() == layer && p->IsActiveAndEnabled()) out.push_back(p);
    // Stable, so painters with equal PaintOrder keep the order in which the registry listed them.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScreenPainter* a, const ScreenPainter* b) { return a->PaintOrder() < b->PaintOrder(); });
    return out;
}

}  // namespace engine
