/*
 * Resamples a picture into a new buffer of the requested size, either as a nine-slice or stretched
 * whole and then cut to a fill. Bake chooses the source and target rectangles, Stretch gives each
 * target pixel its footprint in the source, and Sample averages that footprint. Averaging is done
 * on colours multiplied by alpha, which Write divides out again, so the hidden colour of
 * transparent pixels does not tint the edges.
 */
#include "engine/ui/SpriteBaker.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Alpha runs from 0 to 1 here, while the colours run from 0 to 255 times alpha.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// The source pixels a stretch may read: one slice of a nine-slice never bleeds into the next.
struct Bounds {
    int x0, y0, x1, y1;  // inclusive
};

Premultiplied Read(const PixelBuffer& p, const Bounds& in, int x, int y) {
    // A position outside the slice takes the nearest edge pixel, so the bilinear read at x + 1
    // needs no check of its own.
    x = std::clamp(x, in.x0, in.x1);
    y = std::clamp(y, in.y0, in.y1);
    const Pixel& q = p.At(x, y);
    const float a = q.a / 255.0f;
    return {q.r * a, q.g * a, q.b * a, a};
}

Pixel Write(const Premultiplied& c) {
    // Without alpha there is no colour to recover, and the division below would be by zero.
    if (c.a <= 0.0f) return {};
    // Adding 0.5 rounds to nearest; the clamp comes before the cast because converting an
    // out-of-range float is undefined.
    auto channel = [&](float v) { return static_cast<std::uint8_t>(std::clamp(v / c.a + 0.5f, 0.0f, 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint8_t>(std::clamp(c.a * 255.0f + 0.5f, 0.0f, 255.0f))};
}

// The source colour over [u0, u1) × [v0, v1) (source pixels).
Premultiplied Sample(const PixelBuffer& src, const Bounds& in, float u0, float u1, float v0, float v1) {
    if (u1 - u0 <= 1.0f && v1 - v0 <= 1.0f) {
        // Growing (or about 1:1): bilinear at the footprint's centre.
        const float u = (u0 + u1) * 0.5f - 0.5f, v = (v0 + v1) * 0.5f - 0.5f;
        // Pixel centres lie at halves: the footprint 2 to 2.5 has u = 1.75, which mixes 25% of
        // pixel 1 with 75% of pixel 2. Floor, unlike a plain cast, also keeps u = -0.25 in pixel
        // -1, so the fraction stays in [0, 1).
        const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
        const float fx = u - x, fy = v - y;
        const Premultiplied p00 = Read(src, in, x, y), p10 = Read(src, in, x + 1, y), p01 = Read(src, in, x, y + 1),
                            p11 = Read(src, in, x + 1, y + 1);
        auto mix = [&](float Premultiplied::*ch) {
            return (p00.*ch * (1 - fx) + p10.*ch * fx) * (1 - fy) + (p01.*ch * (1 - fx) + p11.*ch * fx) * fy;
        };
        return {mix(&Premultiplied::r), mix(&Premultiplied::g), mix(&Premultiplied::b), mix(&Premultiplied::a)};
    }
    // Shrinking: the average of every source pixel the footprint covers, by coverage.
    Premultiplied sum;
    float weight = 0;
    for (int y = static_cast<int>(std::floor(v0)); y < static_cast<int>(std::ceil(v1)); ++y) {
        // The part of row y inside the footprint: from 1.5 to 3.5, rows 1, 2 and 3 weigh 0.5, 1
        // and 0.5.
        const float wy = std::min(v1, y + 1.0f) - std::max(v0, static_cast<float>(y));
        for (int x = static_cast<int>(std::floor(u0)); x < static_cast<int>(std::ceil(u1)); ++x) {
            const float w = wy * (std::min(u1, x + 1.0f) - std::max(u0, static_cast<float>(x)));
            const Premultiplied p = Read(src, in, x, y);
            sum.r += p.r * w;
            sum.g += p.g * w;
            sum.b += p.b * w;
            sum.a += p.a * w;
            weight += w;
        }
    }
    if (weight <= 0) return {};
    return {sum.r / weight, sum.g / weight, sum.b / weight, sum.a / weight};
}

// Angle of a direction measured from `start` along the sweep's direction, in [0, 2π).
float SweepAngle(float angle, float start, bool clockwise) {
    constexpr float TWO_PI = 6.28318530717959f;
    float d = clockwise ? angle - start : start - angle;
    d = std::fmod(d, TWO_PI);
    // fmod keeps the sign of d, so a direction just before the start comes out negative and is
    // moved up a turn: -1.5 becomes about 4.78.
    return d < 0 ? d + TWO_PI : d;
}

}  // namespace

void SpriteBaker::Stretch(const PixelBuffer& src, const RectF& from, PixelBuffer& dst, int x0, int y0, int x1, int y1) {
    // Bake relies on this for slices that have no width or height.
    if (x1 <= x0 || y1 <= y0 || from.w <= 0 || from.h <= 0) return;
    const float sx = from.w / (x1 - x0), sy = from.h / (y1 - y0);
    // Rounded outwards to whole pixels, cut to the picture, and made inclusive by the - 1: x 4
    // with width 8 reads pixels 4 to 11.
    const Bounds in{std::max(0, static_cast<int>(std::floor(from.x))), std::max(0, static_cast<int>(std::floor(from.y))),
                    std::min(src.Width(), static_cast<int>(std::ceil(from.x + from.w))) - 1,
                    std::min(src.Height(), static_cast<int>(std::ceil(from.y + from.h))) - 1};
    // Only the loop is cut to the target; v0 still counts from y0, so a rectangle that overhangs
    // is cropped and not squeezed.
    for (int y = std::max(0, y0); y < std::min(dst.Height(), y1); ++y) {
        const float v0 = from.y + (y - y0) * sy;
        for (int x = std::max(0, x0); x < std::min(dst.Width(), x1); ++x) {
            const float u0 = from.x + (x - x0) * sx;
            dst.At(x, y) = Write(Sample(src, in, u0, u0 + sx, v0, v0 + sy));
        }
    }
}

PixelBuffer SpriteBaker::Bake(const PixelBuffer& sprite, const BakeRequest& q) {
    // At least one pixel each way, even for a zero or negative request.
    PixelBuffer out(std::max(1, q.width), std::max(1, q.height));
    const int w = out.Width(), h = out.Height();
    const float sw = static_cast<float>(sprite.Width()), sh = static_cast<float>(sprite.Height());
    if (sprite.Empty()) return out;

    if (q.kind == BakeRequest::Kind::Sliced) {
        const float bs = q.borderSourcePixels;
        // Half the output is the limit, so opposite borders cannot overlap: at width 10 a border
        // of 8 becomes 5 and the middle column vanishes.
        const int bx = std::clamp(static_cast<int>(std::lround(q.borderX)), 0, w / 2);
        const int by = std::clamp(static_cast<int>(std::lround(q.borderY)), 0, h / 2);
        // Source and target cuts pair up by index. A 30 pixel picture with border 10 is cut at 0,
        // 10, 20, 30; for width 100 and bx 12 these land on 0, 12, 88, 100, so only the middle
        // takes up the extra length.
        const float us[4] = {0, bs, sw - bs, sw};
        const float vs[4] = {0, bs, sh - bs, sh};
        const int xs[4] = {0, bx, w - bx, w};
        const int ys[4] = {0, by, h - by, h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Stretch(sprite, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, out, xs[i], ys[j], xs[i + 1],
                        ys[j + 1]);
        return out;
    }
    // The whole picture is stretched before any of it is cleared, so a changing fill amount
    // uncovers it without rescaling it.
    Stretch(sprite, {0, 0, sw, sh}, out, 0, 0, w, h);

    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (q.kind == BakeRequest::Kind::Horizontal) {
        // Columns kept from the left: width 50 at 0.3 keeps 15.
        const int keep = static_cast<int>(std::lround(w * amount));
        for (int y = 0; y < h; ++y)
            for (int x = keep; x < w; ++x) out.At(x, y) = {};
    } else if (q.kind == BakeRequest::Kind::Vertical) {
        const int keep = static_cast<int>(std::lround(h * amount));  // from the bottom up, as a gauge
        // Row 0 is the top: height 40 at 0.25 keeps 10 rows, so rows 0 to 29 are cleared.
        for (int y = 0; y < h - keep; ++y)
            for (int x = 0; x < w; ++x) out.At(x, y) = {};
    } else if (q.kind == BakeRequest::Kind::Radial) {
        for (int y = 0; y < h; ++y) {
            // Measured from the centre of the output to the pixel's centre, in local units, so
            // angles stay true when baked pixels are not square.
            const float dy = (y + 0.5f - h * 0.5f) * q.localPerPixelY;
            for (int x = 0; x < w; ++x) {
                const float dx = (x + 0.5f - w * 0.5f) * q.localPerPixelX;
                // With y growing downwards, atan2 angles grow clockwise on screen, as SweepAngle
                // expects. This kind is cut by radialSweepRadians and does not use fillAmount.
                if (SweepAngle(std::atan2(dy, dx), q.radialStartRadians, q.radialClockwise) > q.radialSweepRadians)
                    out.At(x, y) = {};
            }
        }
    }
    return out;
}

}  // namespace engine
