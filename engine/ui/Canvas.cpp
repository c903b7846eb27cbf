/*
 * Keeps each enabled canvas in its world's own list and turns that list into the sorted canvases
 * that start a drawing tree. OnEnable and OnDisable maintain the list, and DrawOrder filters and
 * sorts a fresh copy, so the list itself keeps its order of enabling.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

void Canvas::OnEnable() { GetWorld().Enabled<Canvas>().Add(this); }

void Canvas::OnDisable() { GetWorld().Enabled<Canvas>().Remove(this); }

std::vector<Canvas*> Canvas::DrawOrder(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.Enabled<Canvas>().All()) {
        if (!c->IsActiveAndEnabled()) continue;
        const Transform* parent = c->GetTransform().Parent();
        // The search starts from the parent so that a canvas cannot count as its own container.
        const bool nested = parent && parent->GetGameObject().GetComponentInParent<Canvas>() != nullptr;
        if (!nested || c->overrideSorting) out.push_back(c);
    }
    // Equal orders stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ReadFields(FieldReader& fields) {
    fields.Read("sortingOrder", sortingOrder);
    fields.Read("overrideSorting", overrideSorting);
}

}  // namespace engine
