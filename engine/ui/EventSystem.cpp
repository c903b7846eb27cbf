/*
 * Routes input events to the widget, dialog, focus or shortcut that should act on them. A pointer
 * press does one hit test and holds two targets from it, one to click and one to drag; later moves
 * act on those two, and the release tests again only to decide whether it was a click. Key presses
 * are offered in a fixed order where a taker usually stops the rest, so reordering the steps in
 * Process changes who wins. Targets and the selection are held as handles and looked up at each
 * use, because widgets can vanish between events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/DialogKeys.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyCapture.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <cmath>
#include <optional>

namespace engine {

namespace {

// The focus move a key stands for, if any.
std::optional<FocusCommand> NavigationFor(Key key) {
    switch (key) {
    case Key::Tab: return FocusCommand::Next;
    case Key::Left: return FocusCommand::Left;
    case Key::Right: return FocusCommand::Right;
    case Key::Up: return FocusCommand::Up;
    case Key::Down: return FocusCommand::Down;
    default: return std::nullopt;
    }
}

// The list is in drawing order, so walking it backwards meets the topmost graphic first. The
// result points into that list: copy what must outlast the event into a HeldTarget.
const UiDrawItem* TopItemAt(World& world, Vector2 p) {
    const std::vector<UiDrawItem>& items = UiSystem::Collect(world);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->Contains(p)) continue;
        if (RectTransform* rt = g->Rect(); rt && rt->ContainsCanvasPoint(p)) return &*it;
    }
    return nullptr;
}

}  // namespace

Graphic* EventSystem::HitTest(World& world, Vector2 p) {
    const UiDrawItem* item = TopItemAt(world, p);
    return item ? item->graphic : nullptr;
}

// Starts at the object itself and climbs through its parents; on one object the first matching
// component wins. A disabled handler is passed over, so the press can reach an enabled one further
// up.
Component* EventSystem::PressTargetFor(GameObject& object, bool drags) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            const auto* h = dynamic_cast<const PointerHandler*>(c.get());
            if (h && c->IsActiveAndEnabled() && (drags ? h->WantsDrags() : h->WantsClicks())) return c.get();
        }
    }
    return nullptr;
}

// Looked up on each call, so with no world set the events follow whichever world is current, and
// there must be one.
World& EventSystem::TheWorld() const { return world ? *world : *World::Current(); }

const UiDrawItem* EventSystem::HitItem(Vector2 at) const { return TopItemAt(TheWorld(), at); }

PointerHandler* EventSystem::Selected() const { return selected.Get(); }

void EventSystem::Select(const HeldTarget& target) {
    // Pressing the selected control again stops here, so it gets no second OnSelect and text input
    // is not asked for again.
    if (selected.GetComponent() == target.GetComponent()) return;
    if (PointerHandler* old = Selected()) old->OnDeselect();
    selected = target;
    PointerHandler* now = Selected();
    if (now) now->OnSelect();
    if (onTextInputWanted) onTextInputWanted(now != nullptr && now->WantsTextInput());
}

void EventSystem::Deselect() { Select(HeldTarget{}); }

void EventSystem::PadNavigate(PadButton button) {
    World& w = TheWorld();
    switch (button) {
    case PadButton::DPadUp: FocusNavigator::Perform(w, FocusCommand::Up); break;
    case PadButton::DPadDown: FocusNavigator::Perform(w, FocusCommand::Down); break;
    case PadButton::DPadLeft: FocusNavigator::Perform(w, FocusCommand::Left); break;
    case PadButton::DPadRight: FocusNavigator::Perform(w, FocusCommand::Right); break;
    case PadButton::A:
        // With no focus shown yet, A shows it first: nothing is pressed unseen.
        if (!PressFocused()) FocusNavigator::Perform(w, FocusCommand::Next);
        break;
    case PadButton::B: FocusNavigator::Perform(w, FocusCommand::Back); break;
    default: break;
    }
}

void EventSystem::StickNavigate(PadAxis axis, float value) {
    // Each axis has its own latch, so a diagonal push can make one step sideways and one up or
    // down.
    bool& latched = axis == PadAxis::LeftX ? stickXLatched : stickYLatched;
    if (latched) {
        // The release only unlatches and never moves the focus; the next step needs a later event
        // that reaches PAD_AXIS_PRESS.
        if (std::fabs(value) < PAD_AXIS_RELEASE) latched = false;
        return;
    }
    if (std::fabs(value) < PAD_AXIS_PRESS) return;
    latched = true;
    const FocusCommand move = axis == PadAxis::LeftX ? (value > 0 ? FocusCommand::Right : FocusCommand::Left)
                                                     : (value > 0 ? FocusCommand::Down : FocusCommand::Up);
    FocusNavigator::Perform(TheWorld(), move);
}

bool EventSystem::PressFocused() {
    World& w = TheWorld();
    // A hidden focus counts as none, so Return falls through to the dialog's button and A brings
    // the focus into view.
    Selectable* focused = FocusNavigator::IsShown(w) ? FocusNavigator::Focused(w) : nullptr;
    if (!focused) return false;
    if (focused->WantsTextInput()) {  // a field: typing goes to it, as a tap on it would
        Select(HeldTarget(PointerTarget{focused, focused}));
        return true;
    }
    return FocusNavigator::Perform(w, FocusCommand::Press);
}

void EventSystem::Process(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::PointerDown: PointerDown(e.position); break;
    case InputEvent::Type::PointerMove: PointerMove(e.position); break;
    case InputEvent::Type::PointerUp: PointerUp(e.position); break;
    case InputEvent::Type::Wheel:
        // A wheel event carries the scroll amount in its position, so the hit test uses the last
        // known pointer position.
        if (const UiDrawItem* hit = HitItem(pointer)) {
            if (PointerHandler* h = hit->drag.handler) h->OnScroll(e.position);
        }
        break;
    case InputEvent::Type::KeyDown: {
        if (!e.repeat && KeyCapture::Offer(TheWorld(), e.key)) break;  // "press a key" takes it first
        if (PointerHandler* h = Selected()) h->OnKey(e.key);
        // Read after OnKey, so it reflects any change of selection the handler made.
        const bool typing = Selected() != nullptr && Selected()->WantsTextInput();
        // Return presses the focused control when the focus is shown; a field takes the keys.
        if (!e.repeat && e.key == Key::Return && !typing && PressFocused()) break;
        // Escape and Return answer for the topmost dialog first (a held key presses once);
        // a key a dialog took goes no further.
        if (!e.repeat && (e.key == Key::Escape || e.key == Key::Return) && DialogKeys::Press(TheWorld(), e.key)) break;
        // Tab always moves the focus (out of a field too); an arrow does unless a shortcut on
        // screen answers it (the race's shift keys) or a field takes it.
        if (const std::optional<FocusCommand> move = NavigationFor(e.key);
            move && (e.key == Key::Tab || (!typing && !KeyShortcut::AnyAnswers(TheWorld(), e.key)))) {
            // Only Tab gets here while typing, since arrows were left to the field; deselecting
            // first keeps later keys out of it.
            if (typing) Deselect();
            FocusNavigator::Perform(TheWorld(), *move);
            break;
        }
        // Keys typed into a field are the field's.
        if (!typing) KeyShortcut::Dispatch(TheWorld(), e);
        break;
    }
    case InputEvent::Type::KeyUp:
        KeyShortcut::Dispatch(TheWorld(), e);  // always: a key held before a field was selected is let go
        break;
    case InputEvent::Type::PadButtonDown:
        // A button that a shortcut answers must not move or press the focus as well.
        if (KeyShortcut::AnyAnswers(TheWorld(), e.padButton)) {
            KeyShortcut::Dispatch(TheWorld(), e);
            break;
        }
        PadNavigate(e.padButton);
        break;
    case InputEvent::Type::PadButtonUp:
        KeyShortcut::Dispatch(TheWorld(), e);  // always: a button held is let go
        break;
    case InputEvent::Type::PadAxisMoved:
        KeyShortcut::Dispatch(TheWorld(), e);
        if (e.padAxis == PadAxis::LeftX || e.padAxis == PadAxis::LeftY) StickNavigate(e.padAxis, e.axisValue);
        break;
    case InputEvent::Type::TextInput:
        if (PointerHandler* h = Selected()) h->OnTextInput(e.text);
        break;
    case InputEvent::Type::FocusLost:
        for (Component* component : TheWorld().FindObjectsOfType<Component>()) component->OnApplicationFocusLost();
        break;
    default: break;
    }
}

void EventSystem::PointerDown(Vector2 at) {
    pointer = at;
    pressAt = at;
    pointerDown = true;
    dragging = false;
    FocusNavigator::Hide(TheWorld());
    const UiDrawItem* hit = HitItem(at);
    pressTarget = hit ? HeldTarget(hit->press) : HeldTarget{};
    dragTarget = hit ? HeldTarget(hit->drag) : HeldTarget{};
    // An empty target, from a press on nothing clickable, clears the selection.
    Select(pressTarget);
    const PointerEventData data{at, at, {}};
    // Only one handler hears the press; the drag target gets it when there is nothing to click.
    if (PointerHandler* h = pressTarget.Get()) h->OnPointerDown(data);
    else if (PointerHandler* d = dragTarget.Get()) d->OnPointerDown(data);
}

void EventSystem::PointerMove(Vector2 at) {
    // Must be taken before pointer is overwritten, or it would be zero.
    const Vector2 delta = at - pointer;
    pointer = at;
    if (!pointerDown) return;
    const PointerEventData data{at, pressAt, delta};
    // Distance counts from the press, not the last move: three moves of 4 units the same way give
    // 4, 8, then 12, so the third starts the drag. Without a drag target this stays false, and a
    // long slide can still end in a click.
    if (!dragging && (at - pressAt).Magnitude() >= DRAG_THRESHOLD && dragTarget.Get()) {
        dragging = true;
        // A drag that starts on a control inside a scroll view scrolls instead of pressing.
        if (pressTarget.Get() && pressTarget.GetComponent() != dragTarget.GetComponent()) {
            // The control is told the pointer is up but gets no click, and clearing the target
            // keeps PointerUp from reaching it again. A control that is both targets keeps its
            // press.
            pressTarget.Get()->OnPointerUp(data);
            pressTarget = HeldTarget{};
        }
        if (PointerHandler* d = dragTarget.Get()) d->OnBeginDrag(data);
    }
    if (dragging) {
        if (PointerHandler* d = dragTarget.Get()) d->OnDrag(data);
    }
}

void EventSystem::PointerUp(Vector2 at) {
    // Runs while pointerDown is still true, so a release far from the press counts as a drag even
    // if no move came before it.
    PointerMove(at);
    pointerDown = false;
    const PointerEventData data{at, pressAt, {}};
    if (dragging) {
        if (PointerHandler* d = dragTarget.Get()) d->OnEndDrag(data);
    }
    if (PointerHandler* h = pressTarget.Get()) {
        Component* press = pressTarget.GetComponent();
        h->OnPointerUp(data);
        const UiDrawItem* hit = HitItem(at);
        // Compares controls, not graphics: pressing a button's label and releasing on its
        // background still clicks.
        if (!dragging && hit && hit->press.component == press) h->OnPointerClick(data);
    }
    // Both targets end with the press, while the selection stays so keys and text still reach the
    // control.
    pressTarget = HeldTarget{};
    dragTarget = HeldTarget{};
    dragging = false;
}

}  // namespace engine
