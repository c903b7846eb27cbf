/*
 * Loads a canvas group's alpha and its two pointer switches, reporting an alpha outside 0 to 1 as
 * a field error.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/FieldReader.h"

namespace engine {

void CanvasGroup::ReadFields(FieldReader& fields) {
    fields.Read("alpha", alpha);
    if (alpha < 0.0f || alpha > 1.0f) fields.Fail("alpha", "expected 0-1");
    fields.Read("interactable", interactable);
    fields.Read("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
