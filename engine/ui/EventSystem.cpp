#include "engine/ui/EventSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/DialogKeys.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The nearest enabled handler at or above the object that wants clicks (or drags).
Component* FindHandler(GameObject& from, bool drags) {
    for (Transform* t = &from.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (PointerHandler* h = AsHandler(c.get()); h && c->IsActiveAndEnabled() && (drags ? h->WantsDrags() : h->WantsClicks())) {
                return c.get();
            }
        }
    }
    return nullptr;
}

}  // namespace

Graphic* EventSystem::HitTest(Vector2 p) {
    const std::vector<UiDrawItem> items = UiSystem::Collect();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->Contains(p)) continue;
        if (RectTransform* rt = g->Rect(); rt && rt->ContainsCanvasPoint(p)) return g;
    }
    return nullptr;
}

Component* EventSystem::PressTargetFor(GameObject& object, bool drags) { return FindHandler(object, drags); }

PointerHandler* EventSystem::Selected() const { return AsHandler(selected.Get()); }

void EventSystem::Select(Component* c) {
    if (selected.Get() == c) return;
    if (PointerHandler* old = Selected()) old->OnDeselect();
    selected = c;
    PointerHandler* now = Selected();
    if (now) now->OnSelect();
    if (onTextInputWanted) onTextInputWanted(now != nullptr && now->WantsTextInput());
}

void EventSystem::Deselect() { Select(nullptr); }

void EventSystem::Process(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::PointerDown: PointerDown(e.position); break;
    case InputEvent::Type::PointerMove: PointerMove(e.position); break;
    case InputEvent::Type::PointerUp: PointerUp(e.position); break;
    case InputEvent::Type::Wheel:
        if (Graphic* g = HitTest(pointer)) {
            if (PointerHandler* h = AsHandler(FindHandler(g->GetGameObject(), true))) h->OnScroll(e.position);
        }
        break;
    case InputEvent::Type::KeyDown:
        if (PointerHandler* h = Selected()) h->OnKey(e.key);
        // Escape and Return answer for the topmost dialog (a held key presses once).
        if (!e.repeat && (e.key == Key::Escape || e.key == Key::Return)) DialogKeys::Press(e.key);
        break;
    case InputEvent::Type::TextInput:
        if (PointerHandler* h = Selected()) h->OnTextInput(e.text);
        break;
    default: break;
    }
}

void EventSystem::PointerDown(Vector2 at) {
    pointer = at;
    pressAt = at;
    pointerDown = true;
    dragging = false;
    pressTarget = nullptr;
    dragTarget = nullptr;
    Graphic* hit = HitTest(at);
    Component* press = hit ? FindHandler(hit->GetGameObject(), false) : nullptr;
    Component* drag = hit ? FindHandler(hit->GetGameObject(), true) : nullptr;
    pressTarget = press;
    dragTarget = drag;
    Select(press ? press : nullptr);
    const PointerEventData data{at, at, {}};
    if (PointerHandler* h = AsHandler(press)) h->OnPointerDown(data);
    else if (PointerHandler* d = AsHandler(drag)) d->OnPointerDown(data);
}

void EventSystem::PointerMove(Vector2 at) {
    const Vector2 delta = at - pointer;
    pointer = at;
    if (!pointerDown) return;
    const PointerEventData data{at, pressAt, delta};
    if (!dragging && (at - pressAt).Magnitude() >= DRAG_THRESHOLD && dragTarget) {
        dragging = true;
        // A drag that starts on a control inside a scroll view scrolls instead of pressing.
        if (pressTarget && pressTarget.Get() != dragTarget.Get()) {
            if (PointerHandler* h = AsHandler(pressTarget.Get())) h->OnPointerUp(data);
            pressTarget = nullptr;
        }
        if (PointerHandler* d = AsHandler(dragTarget.Get())) d->OnBeginDrag(data);
    }
    if (dragging) {
        if (PointerHandler* d = AsHandler(dragTarget.Get())) d->OnDrag(data);
    }
}

void EventSystem::PointerUp(Vector2 at) {
    PointerMove(at);
    pointerDown = false;
    const PointerEventData data{at, pressAt, {}};
    if (dragging) {
        if (PointerHandler* d = AsHandler(dragTarget.Get())) d->OnEndDrag(data);
    }
    if (Component* press = pressTarget.Get()) {
        PointerHandler* h = AsHandler(press);
        h->OnPointerUp(data);
        Graphic* hit = HitTest(at);
        if (!dragging && hit && FindHandler(hit->GetGameObject(), false) == press) h->OnPointerClick(data);
    }
    pressTarget = nullptr;
    dragTarget = nullptr;
    dragging = false;
}

}  // namespace engine
