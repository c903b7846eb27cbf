#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

}  // namespace engine
