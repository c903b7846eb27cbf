/*
 * Reads the sizes and the opt-out that LayoutGroup consults when it measures and places children.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/FieldReader.h"

namespace engine {

void LayoutElement::ReadFields(FieldReader& fields) {
    fields.Read("preferredWidth", preferredWidth);
    fields.Read("preferredHeight", preferredHeight);
    fields.Read("ignoreLayout", ignoreLayout);
}

}  // namespace engine
