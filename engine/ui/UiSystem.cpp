#include "engine/ui/UiSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void Visit(GameObject& o, const Canvas* root, float alpha, bool blocks, std::optional<RectF> clip,
           std::vector<UiDrawItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c != root && c->overrideSorting && c->Enabled()) return;
    if (const auto* group = o.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->Enabled()) out.push_back({g, alpha, blocks, clip});
    }
    if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (const auto* rt = o.GetComponent<RectTransform>()) {
            const RectF r = rt->CanvasRect();
            clip = clip ? RectF::Intersect(*clip, r) : r;
        }
    }
    for (Transform* child : o.GetTransform().Children()) {
        Visit(child->GetGameObject(), root, alpha, blocks, clip, out);
    }
}

}  // namespace

std::vector<UiDrawItem> UiSystem::Collect() {
    LayoutGroup::RebuildAll();
    std::vector<UiDrawItem> items;
    for (Canvas* canvas : Canvas::DrawOrder()) {
        // Canvas groups above an overriding canvas still count.
        float alpha = 1.0f;
        bool blocks = true;
        for (const Transform* t = canvas->GetTransform().Parent(); t; t = t->Parent()) {
            if (const auto* g = t->GetGameObject().GetComponent<CanvasGroup>(); g && g->Enabled()) {
                alpha *= g->alpha;
                blocks = blocks && g->blocksRaycasts;
            }
        }
        Visit(canvas->GetGameObject(), canvas, alpha, blocks, std::nullopt, items);
    }
    return items;
}

void UiSystem::Draw(Renderer& renderer) {
    RectTransform::SetCanvasSize(renderer.CanvasSize());
    UiDrawContext context{renderer, texts, 1.0f};
    std::optional<RectF> current;
    for (const UiDrawItem& item : Collect()) {
        if (item.alpha <= 0.0f) continue;
        if (item.clip != current) {
            if (current) renderer.PopClip();
            if (item.clip) renderer.PushClip(*item.clip);
            current = item.clip;
        }
        context.groupAlpha = item.alpha;
        item.graphic->Draw(context);
    }
    if (current) renderer.PopClip();
    texts.EndFrame();
}

}  // namespace engine
