#pragma once
// Paints an image's look — its sprite whole, nine-sliced or partly filled — at the exact
// pixel size it is drawn, on the CPU, once. The UI then copies the result 1:1 every frame,
// which the software renderer does many times faster than stretching and slicing the
// sprite anew (and opaque results need no blending at all). Shrinking averages the source
// pixels it covers (premultiplied, so transparent rims leave no dark fringe); growing
// interpolates between the four nearest. Stateless.

#include "engine/render/PixelBuffer.h"
#include "engine/render/RectF.h"

namespace engine {

struct BakeRequest {
    enum class Kind { Simple, Sliced, Horizontal, Vertical, Radial };
    Kind kind = Kind::Simple;
    int width = 0;   // pixels of the result, > 0
    int height = 0;  // pixels of the result, > 0
    float borderSourcePixels = 0;  // Sliced: the sprite's unstretched rim
    float borderX = 0, borderY = 0;  // Sliced: the rim's size in the result, pixels
    float fillAmount = 1;            // [0, 1]
    float radialSweepRadians = 0;    // Radial: amount × 2π (or × π)
    float radialStartRadians = 0;    // Radial: 0 pointing right
    bool radialClockwise = true;
    float localPerPixelX = 1, localPerPixelY = 1;  // Radial: the widget's own units per pixel
};

class SpriteBaker {
public:
    static PixelBuffer Bake(const PixelBuffer& sprite, const BakeRequest& request);
    // Copies src's region (pixels, fractions allowed) stretched onto dst's region.
    static void Stretch(const PixelBuffer& src, const RectF& from, PixelBuffer& dst, int x0, int y0, int x1, int y1);
};

}  // namespace engine
