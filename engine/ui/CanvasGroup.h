#pragma once
// Fades, locks or lets the pointer through a whole branch of widgets at once: alpha
// multiplies every graphic below it, interactable false makes the controls below ignore the
// pointer (they still block it), blocksRaycasts false lets the pointer pass through.

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;

    void ReadFields(FieldReader& fields) override;
};

}  // namespace engine
