#pragma once
// An RGBA colour with float channels in [0, 1] (straight, not premultiplied alpha). Widgets, tweens
// and the renderer all speak this type; the renderer turns it into bytes at the last moment.

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
    float r = 1.0f;  // [0, 1]
    float g = 1.0f;  // [0, 1]
    float b = 1.0f;  // [0, 1]
    float a = 1.0f;  // [0, 1], 0 transparent

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel-wise product: a tint applied to a texture colour.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Channel as a byte, clamped.
    static constexpr std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace engine
