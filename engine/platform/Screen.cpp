/*
 * Answers questions about the screen from one process-wide state, worked out afresh at each call.
 * Attach and Detach set the display that Size asks, and SafeArea takes the simulated covers off
 * that size.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/Display.h"

#include <algorithm>

namespace engine {

namespace {

struct ScreenState {
    const Display* display = nullptr;
    float coverTop = 0.0f;     // pixels
    float coverBottom = 0.0f;  // pixels
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

Vector2 Screen::Size() {
    if (const Display* display = State().display) return display->ScreenSize();
    return {static_cast<float>(CANVAS_WIDTH), static_cast<float>(CANVAS_HEIGHT)};
}

RectF Screen::SafeArea() {
    const Vector2 size = Size();
    const float top = std::min(State().coverTop, size.y);
    // The top cover is served first: on a screen 800 high, covers of 500 and 400 become 500 and
    // 300, so the height ends at 0, not below.
    const float bottom = std::min(State().coverBottom, size.y - top);
    return {0.0f, top, size.x, size.y - top - bottom};
}

void Screen::SimulateCovers(float topPixels, float bottomPixels) {
    State().coverTop = std::max(0.0f, topPixels);
    State().coverBottom = std::max(0.0f, bottomPixels);
}

bool Screen::HasSimulatedCovers() { return State().coverTop > 0.0f || State().coverBottom > 0.0f; }

void Screen::Attach(const Display* display) { State().display = display; }

void Screen::Detach(const Display* display) {
    // A display that is no longer the current one must not detach its successor.
    if (State().display == display) State().display = nullptr;
}

}  // namespace engine
