/*
 * Finds the RectTransform beside a graphic and loads the two fields graphics share; stateTint is
 * not read from data.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

void Graphic::ReadFields(FieldReader& fields) {
    ui_fields::ReadColor(fields, "color", color);
    fields.Read("raycastTarget", raycastTarget);
}

}  // namespace engine
