#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (const auto* group = t->GetGameObject().GetComponent<CanvasGroup>(); group && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Selectable::LateUpdate() {
    if (Graphic* g = targetGraphic.Get()) {
        const Color look = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
        g->stateTint = look;
    }
}

}  // namespace engine
