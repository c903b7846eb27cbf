/*
 * Sizes a picture's pixel storage and blends single colours into it in floating point.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>

namespace engine {

// Negative sizes become 0 before the multiplication, because width and height are declared ahead
// of pixels.
PixelBuffer::PixelBuffer(int width_, int height_, Pixel fill)
    : width(width_ > 0 ? width_ : 0), height(height_ > 0 ? height_ : 0),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

void PixelBuffer::BlendPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0.0f) {
        return;
    }
    Pixel& p = At(x, y);
    const float sa = std::clamp(c.a, 0.0f, 1.0f);
    const float da = p.a / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    auto mix = [&](float s, std::uint8_t d) {
        // Dividing by oa keeps alpha straight: red 1 at alpha 0.5 over a clear pixel gives 0.5 /
        // 0.5 = 1.
        return oa > 0.0f ? (s * sa + (d / 255.0f) * da * (1.0f - sa)) / oa : 0.0f;
    };
    p = Pixel::From(Color(mix(c.r, p.r), mix(c.g, p.g), mix(c.b, p.b), oa));
}

}  // namespace engine
