#pragma once
// Clips the widgets below this object to its rectangle (a scroll view's viewport). The
// clip is the axis-aligned box of the rectangle on the canvas; it also limits hit-testing,
// so hidden rows cannot be pressed.

#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
