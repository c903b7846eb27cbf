#include "engine/ui/Canvas.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> enabled;
    return enabled;
}
std::uint64_t gSerial = 0;
}  // namespace

void Canvas::OnEnable() {
    enableSerial = ++gSerial;
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = EnabledCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : EnabledCanvases()) {
        if (!c->IsActiveAndEnabled()) continue;
        const Transform* parent = c->GetTransform().Parent();
        const bool nested = parent && parent->GetGameObject().GetComponentInParent<Canvas>() != nullptr;
        if (!nested || c->overrideSorting) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableSerial < b->enableSerial;
    });
    return out;
}

void Canvas::ReadFields(FieldReader& fields) {
    fields.Read("sortingOrder", sortingOrder);
    fields.Read("overrideSorting", overrideSorting);
}

}  // namespace engine
