/*
 * Flattens a world's canvases into one list of graphics, each carrying the opacity, clip and
 * pointer targets inherited from its ancestors, then draws from that list. The list lives in the
 * world, stamped with the frame and the structure version, so Collect can reuse it while Prepare
 * always rebuilds it. Draw consumes the walk Prepare made for the same world and frame, or makes
 * its own. Layout groups are rebuilt before each walk, since clips are computed from laid-out
 * rectangles.
 */
#include "engine/ui/UiSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {

// The walk as last made for one world, and when.
struct UiDrawList {
    std::vector<UiDrawItem> items;
    bool built = false;
    std::uint64_t frame = 0;
    std::uint64_t structure = 0;
};

// The controls of one object that take the pointer, the first of each kind in component order.
struct Controls {
    PointerTarget press;
    PointerTarget drag;
};

// What an object's own components add to the controls inherited from above.
Controls Nearest(GameObject& o, Controls above) {
    bool pressFound = false;
    bool dragFound = false;
    for (const auto& c : o.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(c.get());
        if (!handler || !c->IsActiveAndEnabled()) continue;
        if (!pressFound && handler->WantsClicks()) {
            above.press = {c.get(), handler};
            pressFound = true;
        }
        if (!dragFound && handler->WantsDrags()) {
            above.drag = {c.get(), handler};
            dragFound = true;
        }
    }
    return above;
}

// Depth first, parent before children, so later items paint over earlier ones. The inherited state
// is passed by value, which keeps one branch's opacity, clip and controls from leaking into its
// siblings.
void Visit(GameObject& o, const Canvas* root, float alpha, bool blocks, std::optional<RectF> clip, Controls controls,
           std::vector<UiDrawItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    // A nested canvas with its own sorting is visited from Walk's canvas loop instead; descending
    // here would list its graphics twice. The root is exempt, or such a canvas could never be
    // visited at all.
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c != root && c->overrideSorting && c->Enabled()) return;
    if (const auto* group = o.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Opacity multiplies down the tree: a 0.5 group inside a 0.5 group gives 0.25. One group
        // that lets the pointer through does so for its whole subtree.
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
    }
    controls = Nearest(o, controls);
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->Enabled()) out.push_back({g, alpha, blocks, clip, controls.press, controls.drag});
    }
    // Applied after the object's own graphics were listed, so a mask clips its descendants but not
    // itself. Nested masks narrow to their common area.
    if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (const auto* rt = o.GetComponent<RectTransform>()) {
            const RectF r = rt->CanvasRect();
            clip = clip ? RectF::Intersect(*clip, r) : r;
        }
    }
    for (Transform* child : o.GetTransform().Children()) {
        Visit(child->GetGameObject(), root, alpha, blocks, clip, controls, out);
    }
}

void Walk(World& world, UiDrawList& list) {
    LayoutGroup::RebuildAll(world);
    list.items.clear();
    for (Canvas* canvas : Canvas::DrawOrder(world)) {
        // Canvas groups and controls above an overriding canvas still count.
        float alpha = 1.0f;
        bool blocks = true;
        std::vector<GameObject*> above;
        for (Transform* t = canvas->GetTransform().Parent(); t; t = t->Parent()) {
            above.push_back(&t->GetGameObject());
            if (const auto* g = t->GetGameObject().GetComponent<CanvasGroup>(); g && g->Enabled()) {
                alpha *= g->alpha;
                blocks = blocks && g->blocksRaycasts;
            }
        }
        Controls controls;
        // The ancestors were gathered from the parent upwards, so they are replayed from the root
        // down to let the nearest control win.
        for (auto it = above.rbegin(); it != above.rend(); ++it) controls = Nearest(**it, controls);
        // Starts without a clip: unlike groups and controls, masks above this canvas do not reach
        // into it.
        Visit(canvas->GetGameObject(), canvas, alpha, blocks, std::nullopt, controls, list.items);
    }
    list.built = true;
    list.frame = world.FrameCount();
    list.structure = world.StructureVersion();
}

}  // namespace

const std::vector<UiDrawItem>& UiSystem::Collect(World& world) {
    UiDrawList& list = world.Local<UiDrawList>();
    // Changes to values such as a group's alpha are not among these conditions, so within a frame
    // the list may hold earlier ones.
    if (!list.built || list.frame != world.FrameCount() || list.structure != world.StructureVersion())
        Walk(world, list);
    return list.items;
}

// The walk is left to whoever asks for it this frame (the pointer, a play script): Collect
// makes it then, from the same laid-out tree, so it comes out the same.
void UiSystem::Layout(World& world) { LayoutGroup::RebuildAll(world); }

void UiSystem::Prepare(World& world, Renderer& renderer) {
    // Set before the walk, whose layout and clip rectangles depend on the canvas size.
    RectTransform::SetCanvasSize(world, renderer.CanvasSize());
    UiDrawList& list = world.Local<UiDrawList>();
    Walk(world, list);
    preparedWorld = &world;
    preparedFrame = world.FrameCount();
    if (!renderer.CpuBlending()) return;  // covers are only promised where copies are exact
    UiDrawContext context{renderer, texts, 1.0f};
    for (const UiDrawItem& item : list.items) {
        // Anything partly transparent lets what lies beneath show through, so it cannot promise a
        // cover.
        if (item.alpha < 1.0f) continue;
        context.groupAlpha = item.alpha;
        item.graphic->PromiseCover(context, item.clip);
    }
}

void UiSystem::Draw(World& world, Renderer& renderer) {
    UiDrawContext context{renderer, texts, 1.0f};
    std::optional<RectF> current;
    UiDrawList& list = world.Local<UiDrawList>();
    if (preparedWorld != &world || preparedFrame != world.FrameCount()) {
        RectTransform::SetCanvasSize(world, renderer.CanvasSize());
        Walk(world, list);
    }
    // One Prepare serves one Draw; a second Draw in the same frame walks afresh.
    preparedWorld = nullptr;
    for (const UiDrawItem& item : list.items) {
        if (item.alpha <= 0.0f) continue;
        // Item clips are already intersected with their ancestors', so at most one is pushed at a
        // time, and neighbours with equal clips share it. For clips A, A, none: push A once, then
        // pop it at the third item.
        if (item.clip != current) {
            if (current) renderer.PopClip();
            if (item.clip) renderer.PushClip(*item.clip);
            current = item.clip;
        }
        context.groupAlpha = item.alpha;
        item.graphic->Draw(context);
    }
    // Removes the last item's clip, so the focus is drawn without it.
    if (current) renderer.PopClip();
    FocusNavigator::DrawFocus(world, renderer);
    texts.EndFrame();
    Image::ReleaseHiddenLooks(world);
    Sprite::EndPaintedFrame();
}

}  // namespace engine
