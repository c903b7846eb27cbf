#pragma once
// A 2D affine map (rotation, scale, translation) from a widget's own space to the canvas:
// x' = a·x + c·y + tx, y' = b·x + d·y + ty. Widgets compose them down the object tree.

#include "engine/math/Vector2.h"

#include <cmath>

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The reverse map; the identity for a degenerate map (a widget scaled to 0 hits nothing
    // anyway, the caller checks the determinant).
    constexpr Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    constexpr bool IsAxisAligned() const { return b == 0.0f && c == 0.0f && a > 0.0f && d > 0.0f; }

    static constexpr Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Clockwise on screen for positive degrees (the canvas's +y points down).
    static Affine2D Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
};

}  // namespace engine
