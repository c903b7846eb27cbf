#include "engine/ui/ScreenPainter.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<ScreenPainter*>& All() {
    static std::vector<ScreenPainter*> all;
    return all;
}
}  // namespace

void ScreenPainter::OnEnable() { All().push_back(this); }

void ScreenPainter::OnDisable() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<ScreenPainter*> ScreenPainter::Painters(Layer layer) {
    std::vector<ScreenPainter*> out;
    for (ScreenPainter* p : All())
        if (p->PaintLayer() == layer && p->IsActiveAndEnabled()) out.push_back(p);
    std::stable_sort(out.begin(), out.end(),
                     [](const ScreenPainter* a, const ScreenPainter* b) { return a->PaintOrder() < b->PaintOrder(); });
    return out;
}

}  // namespace engine
