#include "engine/ui/FocusNavigator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DialogKeys.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

struct FocusState {
    Handle<Selectable> focused;
    bool shown = false;
    // Controls focused before the dialogs now on top opened, oldest first.
    std::vector<Handle<Selectable>> earlier;
};

struct Candidate {
    Selectable* control;
    RectF rect;   // on the canvas, as drawn now
    RectF place;  // where it stands for the order: inside a scroll view, as if not scrolled
};

ScrollRect* ScrollViewAbove(const Selectable& control) {
    for (const Transform* t = control.GetTransform().Parent(); t; t = t->Parent()) {
        if (ScrollRect* s = t->GetGameObject().GetComponent<ScrollRect>(); s && s->IsActiveAndEnabled()) return s;
    }
    return nullptr;
}

// The controls of the dialog on top with their rectangles on the canvas, in drawing order.
std::vector<Candidate> Collect(World& world) {
    const std::vector<UiDrawItem>& items = UiSystem::Collect(world);
    std::vector<Candidate> found;
    const Canvas* modal = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const Canvas* canvas = DialogKeys::DrawingCanvas(*it->graphic);
        if (modal && canvas != modal) break;
        if (DialogKeys::CoversScreen(*it)) modal = canvas;
        auto* control = dynamic_cast<Selectable*>(it->press.component);
        // A control counts once, by a graphic on its own object that takes the pointer.
        if (!control || &it->graphic->GetGameObject() != &control->GetGameObject()) continue;
        if (!it->graphic->raycastTarget || !it->blocksRaycasts || it->alpha <= 0.0f) continue;
        if (!control->IsInteractable() || control->WantsDrags()) continue;  // scroll bars are the pointer's
        if (control->GetComponent<KeyShortcut>()) continue;  // pressed by its own key (the race's controls)
        const RectTransform* rt = it->graphic->Rect();
        if (!rt) continue;
        const RectF rect = rt->CanvasRect();
        if (rect.w <= 0.0f || rect.h <= 0.0f) continue;
        if (it->clip && !it->clip->Contains(rect.Center()) && !ScrollViewAbove(*control)) continue;
        RectF place = rect;
        if (const ScrollRect* scroll = ScrollViewAbove(*control); scroll && scroll->content)
            place.y -= scroll->content->AnchoredPosition().y;
        found.push_back({control, rect, place});
    }
    std::reverse(found.begin(), found.end());
    return found;
}

// Reading order: rows top to bottom, left to right within a row (by `place`).
template <typename T>
void SortReadingOrder(std::vector<T>& list) {
    std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) { return a.place.Center().y < b.place.Center().y; });
    std::size_t rowStart = 0;
    for (std::size_t i = 1; i <= list.size(); ++i) {
        const bool newRow = i == list.size() || [&] {
            const RectF& first = list[rowStart].place;
            const RectF& here = list[i].place;
            return here.Center().y - first.Center().y > std::min(first.h, here.h) * 0.5f;
        }();
        if (!newRow) continue;
        std::stable_sort(list.begin() + static_cast<std::ptrdiff_t>(rowStart), list.begin() + static_cast<std::ptrdiff_t>(i),
                         [](const T& a, const T& b) { return a.place.Center().x < b.place.Center().x; });
        rowStart = i;
    }
}

// The screen's controls in reading order; a scroll view's controls are one block in it, at
// the view's place, read through from its top before what follows the view.
void SortCandidates(std::vector<Candidate>& list) {
    struct Block {
        const ScrollRect* view;  // null: one control outside any scroll view
        RectF place;
        std::vector<Candidate> members;
    };
    std::vector<Block> blocks;
    for (const Candidate& c : list) {
        const ScrollRect* view = ScrollViewAbove(*c.control);
        if (view) {
            auto same = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.view == view; });
            if (same != blocks.end()) {
                same->members.push_back(c);
                continue;
            }
            const RectTransform* viewport = view->viewport ? view->viewport.Get() : view->GetComponent<RectTransform>();
            blocks.push_back({view, viewport ? viewport->CanvasRect() : c.rect, {c}});
        } else {
            blocks.push_back({nullptr, c.place, {c}});
        }
    }
    SortReadingOrder(blocks);
    list.clear();
    for (Block& b : blocks) {
        SortReadingOrder(b.members);
        list.insert(list.end(), b.members.begin(), b.members.end());
    }
}

std::vector<Candidate> OrderedCandidates(World& world) {
    std::vector<Candidate> list = Collect(world);
    SortCandidates(list);
    return list;
}

int IndexOf(const std::vector<Candidate>& list, const Selectable* control) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].control == control) return static_cast<int>(i);
    return -1;
}

// The nearest candidate in a direction from `from`, scored by the distance along it plus twice
// the distance across it, so a control straight ahead beats a nearer one off to the side.
int Nearest(const std::vector<Candidate>& list, int from, Vector2 direction) {
    const Vector2 origin = list[static_cast<std::size_t>(from)].place.Center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Vector2 d = list[i].place.Center() - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        if (across > along * 3.0f) continue;  // more than about 70 degrees off
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Moves the scroll view around the control so the control is wholly inside its viewport.
void ScrollIntoView(Selectable& control, const RectF& rect) {
    ScrollRect* scroll = ScrollViewAbove(control);
    if (!scroll) return;
    const RectTransform* viewportRect = scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<RectTransform>();
    const float range = scroll->ScrollRange();
    if (!viewportRect || range <= 0.0f) return;
    const RectF view = viewportRect->CanvasRect();
    float shift = 0.0f;  // canvas units the content must move up
    if (rect.y < view.y) shift = rect.y - view.y;
    else if (rect.y + rect.h > view.y + view.h) shift = rect.y + rect.h - (view.y + view.h);
    if (shift == 0.0f) return;
    const float offset = (1.0f - scroll->VerticalNormalizedPosition()) * range + shift;
    scroll->SetVerticalNormalizedPosition(1.0f - std::clamp(offset, 0.0f, range) / range);
}

void Put(FocusState& state, const Candidate& target) {
    state.focused = target.control;
    state.shown = true;
    ScrollIntoView(*target.control, target.rect);
}

}  // namespace

std::vector<Selectable*> FocusNavigator::Candidates(World& world) {
    std::vector<Selectable*> out;
    for (const Candidate& c : OrderedCandidates(world)) out.push_back(c.control);
    return out;
}

Selectable* FocusNavigator::Focused(World& world) {
    FocusState& state = world.Local<FocusState>();
    Selectable* focused = state.focused.Get();
    if (!focused) return nullptr;
    return IndexOf(Collect(world), focused) >= 0 ? focused : nullptr;
}

bool FocusNavigator::IsShown(World& world) { return world.Local<FocusState>().shown; }

void FocusNavigator::Focus(World& world, Selectable& control) {
    world.System<FocusNavigator>();
    for (const Candidate& c : Collect(world)) {
        if (c.control == &control) Put(world.Local<FocusState>(), c);
    }
}

void FocusNavigator::Hide(World& world) { world.Local<FocusState>().shown = false; }

bool FocusNavigator::Perform(World& world, FocusCommand command) {
    world.System<FocusNavigator>();  // keeps the focus valid from now on
    FocusState& state = world.Local<FocusState>();
    if (command == FocusCommand::Back) return DialogKeys::Press(world, Key::Escape);
    const std::vector<Candidate> list = OrderedCandidates(world);
    const int at = IndexOf(list, state.focused.Get());
    if (command == FocusCommand::Press) {
        if (at < 0 || !state.shown) return false;
        const Candidate& c = list[static_cast<std::size_t>(at)];
        const Vector2 centre = c.rect.Center();
        c.control->OnPointerClick(PointerEventData{centre, centre, {}});
        return true;
    }
    if (list.empty()) return false;
    if (at < 0 || !state.shown) {
        Put(state, list[at < 0 ? 0 : static_cast<std::size_t>(at)]);
        return true;
    }
    const int n = static_cast<int>(list.size());
    int next = -1;
    switch (command) {
    case FocusCommand::Next: next = (at + 1) % n; break;
    case FocusCommand::Previous: next = (at + n - 1) % n; break;
    case FocusCommand::Left: next = Nearest(list, at, {-1.0f, 0.0f}); break;
    case FocusCommand::Right: next = Nearest(list, at, {1.0f, 0.0f}); break;
    case FocusCommand::Up: next = Nearest(list, at, {0.0f, -1.0f}); break;
    case FocusCommand::Down: next = Nearest(list, at, {0.0f, 1.0f}); break;
    default: break;
    }
    if (next < 0) return false;
    Put(state, list[static_cast<std::size_t>(next)]);
    return true;
}

void FocusNavigator::AfterUpdate(World& world) {
    FocusState& state = world.Local<FocusState>();
    if (!state.shown || !state.focused) return;
    const std::vector<Candidate> list = OrderedCandidates(world);
    if (IndexOf(list, state.focused.Get()) >= 0) return;
    // Back to where the focus was before the dialog that took it, else the first on top.
    while (!state.earlier.empty()) {
        Handle<Selectable> back = state.earlier.back();
        state.earlier.pop_back();
        if (const int i = IndexOf(list, back.Get()); i >= 0) {
            Put(state, list[static_cast<std::size_t>(i)]);
            return;
        }
        if (back) {  // still there, under something: keep it for later
            state.earlier.push_back(back);
            break;
        }
    }
    if (list.empty()) return;
    state.earlier.push_back(state.focused);
    Put(state, list.front());
}

void FocusNavigator::DrawFocus(World& world, Renderer& renderer) {
    FocusState& state = world.Local<FocusState>();
    if (!state.shown) return;
    Selectable* focused = state.focused.Get();
    if (!focused || !focused->IsActiveAndEnabled()) return;
    const RectTransform* rt = focused->GetComponent<RectTransform>();
    if (!rt) return;
    const RectF r = rt->CanvasRect();
    // A dark outer line and a bright inner one: seen on light and dark buttons alike.
    auto frame = [&](float grow, float width, const Color& color) {
        const RectF o{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
        renderer.FillRect({o.x, o.y, o.w, width}, color);
        renderer.FillRect({o.x, o.y + o.h - width, o.w, width}, color);
        renderer.FillRect({o.x, o.y + width, width, o.h - 2 * width}, color);
        renderer.FillRect({o.x + o.w - width, o.y + width, width, o.h - 2 * width}, color);
    };
    frame(RING_MARGIN + RING_WIDTH + 2.0f, 2.0f, Color(0.05f, 0.05f, 0.08f, 0.9f));
    frame(RING_MARGIN + RING_WIDTH, RING_WIDTH, Color::Hex(0xFFE14D));
}

}  // namespace engine
