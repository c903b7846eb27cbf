/*
 * Turns the screen's safe area into canvas offsets and shifts widgets by them. KeepClear gets the
 * two insets from CanvasInsets, which scales pixels by CanvasUnitsPerPixel, then hands each named
 * widget to MoveDown. The shift adds to the widget's current position, so a second call on the
 * same canvas would move it again.
 */
#include "presentation/SafeAreaFitter.h"

#include "core/DialogParts.h"
#include "engine/app/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>
#include <string>

bool SafeAreaFitter::HasCovers() {
    return engine::Application::Platform() == engine::RuntimePlatform::IPhone || engine::Screen::HasSimulatedCovers();
}

float SafeAreaFitter::CanvasUnitsPerPixel(const engine::RectTransform* canvas) {
    const engine::Vector2 screen = engine::Screen::Size();
    if (!canvas || screen.y <= 0.0f) return 1.0f;
    return canvas->Size().y / screen.y;
}

SafeAreaFitter::Insets SafeAreaFitter::CanvasInsets(const engine::RectTransform* canvas) {
    if (!HasCovers() || !canvas || engine::Screen::Size().y <= 0.0f) return {};
    const engine::Vector2 screen = engine::Screen::Size();
    const float scale = CanvasUnitsPerPixel(canvas);
    const engine::RectF safe = engine::Screen::SafeArea();
    // The safe rectangle's y counts from the top. On a 2000 px high screen with a canvas 1000
    // units high the scale is 0.5; a safe area at y 100, 1840 high, gives 50 at the top and (2000
    // - 1940) * 0.5 = 30 at the bottom.
    return {safe.y * scale, (screen.y - (safe.y + safe.h)) * scale};
}

void SafeAreaFitter::MoveDown(engine::RectTransform* widget, float dy) {
    if (!widget) return;
    const engine::Vector2 p = widget->AnchoredPosition();
    widget->SetAnchoredPosition({p.x, p.y + dy});
}

void SafeAreaFitter::KeepClear(engine::RectTransform& canvas, const char* const* topPaths, int topCount,
                               const char* const* bottomPaths, int bottomCount) {
    const Insets insets = CanvasInsets(&canvas);
    auto widget = [&](const char* path) {
        engine::GameObject& object = dialog_parts::RequireObject(canvas.GetGameObject(), path);
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) throw std::runtime_error(canvas.GetGameObject().Name() + ": \"" + path + "\" is not laid out on the canvas");
        return rect;
    };
    // Every path is checked, covers or not, so a canvas out of step fails on every screen.
    for (int i = 0; i < topCount; ++i) MoveDown(widget(topPaths[i]), insets.top);
    for (int i = 0; i < bottomCount; ++i) MoveDown(widget(bottomPaths[i]), -insets.bottom);
}
