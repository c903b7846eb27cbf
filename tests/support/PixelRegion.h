#pragma once
// The average colour of a rectangle of a drawn frame, for screenshot tests that check what
// is where by region rather than by comparing whole pictures.

#include "engine/render/PixelBuffer.h"

namespace testing_support {

struct RegionAverage {
    float r = 0, g = 0, b = 0;  // [0, 255]
    float Sum() const { return r + g + b; }
    float Brightness() const { return Sum() / 3.0f; }
};

inline RegionAverage Region(const engine::PixelBuffer& p, int x0, int y0, int w, int h) {
    RegionAverage a;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            a.r += p.At(x, y).r;
            a.g += p.At(x, y).g;
            a.b += p.At(x, y).b;
        }
    const float n = static_cast<float>(w * h);
    return {a.r / n, a.g / n, a.b / n};
}

}  // namespace testing_support
