#pragma once
// An axis-aligned rectangle on the canvas: top-left corner and size, in canvas units
// (+y down). Used for draw targets, clip rectangles and hit-testing.

#include "engine/math/Vector2.h"

#include <algorithm>

namespace engine {

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;  // >= 0
    float h = 0.0f;  // >= 0

    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Empty() const { return w <= 0.0f || h <= 0.0f; }
    constexpr bool operator==(const RectF&) const = default;

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static constexpr RectF Intersect(const RectF& a, const RectF& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace engine
