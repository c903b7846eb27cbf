#pragma once
// What a widget draws with during the UI pass: the renderer, the text cache, and the opacity
// of the canvas groups around it. Made by the UI system for one pass.

#include "engine/render/Renderer.h"
#include "engine/text/TextCache.h"

namespace engine {

struct UiDrawContext {
    Renderer& renderer;
    TextCache& texts;
    float groupAlpha = 1.0f;  // [0, 1], the product of the enclosing canvas groups
};

}  // namespace engine
