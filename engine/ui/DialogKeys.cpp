/*
 * Lets a key stand in for a click on the topmost dialog, judged from the UI draw list. Find walks
 * that list from the last drawn item back to the first; an item that covers the screen and blocks
 * the pointer fixes the canvas beyond which no button may be chosen. Press sends the button found
 * through its ordinary click handler, and IsOnTop applies the same covering test to a single
 * object.
 */
#include "engine/ui/DialogKeys.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

const Canvas* DialogKeys::DrawingCanvas(const Graphic& graphic) {
    const Canvas* found = nullptr;
    for (const Transform* t = &graphic.GetTransform(); t; t = t->Parent()) {
        if (const Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) {
            found = c;
            // Stopping here keeps an overriding canvas apart from its parents; plain nested
            // canvases resolve to the outermost enabled one.
            if (c->overrideSorting) break;
        }
    }
    return found;
}

bool DialogKeys::CoversScreen(const UiDrawItem& item) {
    if (!item.graphic->raycastTarget || !item.blocksRaycasts) return false;
    const RectTransform* rt = item.graphic->Rect();
    if (!rt) return false;
    const RectF r = rt->CanvasRect();
    const Vector2 screen = RectTransform::CanvasSize(rt->GetWorld());
    // On a canvas 1920 wide, edges at 1 and 1919 still count as covering.
    constexpr float SLACK = 1.0f;  // canvas units
    return r.x <= SLACK && r.y <= SLACK && r.x + r.w >= screen.x - SLACK && r.y + r.h >= screen.y - SLACK;
}

bool DialogKeys::IsOnTop(World& world, const GameObject& object) {
    const Graphic* own = object.GetComponent<Graphic>();
    const std::vector<UiDrawItem>& items = UiSystem::Collect(world);
    // Down from the top, whichever comes first: the object (on top) or a dimmer (it is under one).
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Tested before covering, so an object that is itself the dimmer counts as on top.
        if (own && it->graphic == own) return true;
        if (CoversScreen(*it)) return false;
    }
    return true;  // no dialog open
}

const std::vector<std::string_view>& DialogKeys::ButtonNamesFor(Key key) {
    static const std::vector<std::string_view> back{"ButtonClose", "ButtonCancel", "ButtonNo"};
    static const std::vector<std::string_view> confirm{"ButtonClose", "ButtonOK"};
    static const std::vector<std::string_view> none;
    return key == Key::Escape ? back : key == Key::Return ? confirm : none;
}

Button* DialogKeys::Find(World& world, Key key) {
    const std::vector<std::string_view>& names = ButtonNamesFor(key);
    if (names.empty()) return nullptr;
    const std::vector<UiDrawItem>& items = UiSystem::Collect(world);
    const Canvas* modal = nullptr;  // the canvas of the topmost dimmer, once passed
    Button* best = nullptr;
    std::size_t bestRank = names.size();
    const Canvas* bestCanvas = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const Canvas* canvas = DrawingCanvas(*it->graphic);
        if (modal && canvas != modal) break;                     // under the dialog on top
        // A hit does not end the walk at once: buttons further down the same canvas may have a
        // better rank.
        if (best && canvas != bestCanvas) break;                  // the topmost dialog had one
        GameObject& object = it->graphic->GetGameObject();
        const auto named = std::find(names.begin(), names.end(), object.Name());
        if (named != names.end() && it->blocksRaycasts && it->alpha > 0.0f) {
            Button* button = object.GetComponent<Button>();
            const RectTransform* rt = it->graphic->Rect();
            const bool reachable = !it->clip || (rt && it->clip->Contains(rt->CanvasRect().Center()));
            const auto rank = static_cast<std::size_t>(named - names.begin());
            // The earlier name wins, whatever the draw order: for Escape, ButtonNo (rank 2) met
            // first gives way to ButtonClose (rank 0) on the same canvas. With equal ranks the one
            // drawn later stays.
            if (button && button->IsActiveAndEnabled() && button->IsInteractable() && reachable && rank < bestRank) {
                best = button;
                bestRank = rank;
                bestCanvas = canvas;
            }
        }
        // Set after the name check, so a covering item that is itself a named button can still be
        // chosen.
        if (CoversScreen(*it)) modal = canvas;
    }
    return best;
}

bool DialogKeys::Press(World& world, Key key) {
    Button* button = Find(world, key);
    if (!button) return false;
    Vector2 at;
    if (const RectTransform* rt = button->GetGameObject().GetComponent<RectTransform>()) at = rt->CanvasRect().Center();
    button->OnPointerClick(PointerEventData{at, at, {}});
    return true;
}

}  // namespace engine
