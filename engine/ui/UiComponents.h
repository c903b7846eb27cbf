#pragma once
// Registers the widget types by name for templates and scene files: "RectTransform",
// "Canvas", "CanvasGroup", "RectMask", "Image", "Text", "Button", "Toggle", "Slider",
// "InputField", "ScrollRect", "Scrollbar", "VerticalLayoutGroup", "HorizontalLayoutGroup",
// "LayoutElement". Called by RegisterEngineComponents (safe to repeat).

namespace engine {

void RegisterUiComponents();

}  // namespace engine
