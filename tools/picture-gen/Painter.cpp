/*
 * Draws pictures from two kinds of function: a shape gives the signed distance of a point to its
 * edge in pixels, negative inside, and a fill gives the colour at a point. The shape builders only
 * return such functions, and Union, Cut and Grow wrap them into new ones, so no pixel is touched
 * until Painter::Paint evaluates the result at pixel centres. Each paint call blends over what the
 * picture already holds, so callers work from back to front. PaintMask does the same with the
 * alpha of a pixel buffer in place of a shape, and DilateMask widens such a buffer for outlines.
 */
#include "tools/picture-gen/Painter.h"

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {
constexpr float PI = 3.14159265358979f;

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    // h is the nearest point's place along the segment, clamped to its ends: for a (0,0), b (10,0)
    // and p (13,4) it is 1.3, cut to 1, and the distance is 5. The lower bound on the divisor
    // covers a segment whose ends coincide, which then acts as a point.
    const float h = std::clamp(pa.Dot(ba) / std::max(ba.Dot(ba), 1e-6f), 0.0f, 1.0f);
    return (pa - ba * h).Magnitude();
}
}  // namespace

Shape Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return (p - c).Magnitude() - r; };
}

// half measures from the centre to the straight sides, rounding included. With half (40,30) and
// radius 10, the point (40,0) from the centre gives 0, while the corner (40,30) gives 14.1 - 10 =
// 4.1 and lies outside. A radius above the smaller half would shrink the shape.
Shape RoundedBox(Vector2 c, Vector2 half, float radius) {
    return [=](Vector2 p) {
        const float qx = std::abs(p.x - c.x) - half.x + radius;
        const float qy = std::abs(p.y - c.y) - half.y + radius;
        const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// The size is the distance to the nearest edge and the sign comes from an even-odd count, so the
// points may run either way round. The last point joins the first by itself; an empty list yields
// 1e9 everywhere and paints nothing.
Shape Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        float d = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
            // Counts edges crossed by a ray from p towards larger x. An edge counts only if its
            // ends lie on different sides of p.y, which also keeps level edges away from the
            // division.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
                inside = !inside;
            }
        }
        return inside ? -d : d;
    };
}

Shape Star(Vector2 c, float outer, float inner, int points, float rotation) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius in equal steps, 36 degrees for five
        // points. Taking off a quarter turn puts the first tip straight up when rotation, in
        // radians, is 0.
        const float a = rotation - PI / 2 + i * PI / points;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(std::move(pts));
}

Shape Capsule(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) { return SegmentDistance(p, a, b) - r; };
}

Shape Ring(Vector2 c, float inner, float outer) {
    // The ring is a band around its middle circle: radii 28 and 32 give mid 30 and half 2, so a
    // point 31 from the centre is at -1.
    const float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
    return [=](Vector2 p) { return std::abs((p - c).Magnitude() - mid) - half; };
}

Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

// A point stays inside only if it is in a and outside by. Like Union, this can differ from the
// true distance but never changes faster than its inputs, which the tile skip in Paint relies on.
Shape Cut(Shape a, Shape by) {
    return [=](Vector2 p) { return std::max(a(p), -by(p)); };
}

Shape Grow(Shape s, float by) {
    return [=](Vector2 p) { return s(p) - by; };
}

Fill Flat(Color c) {
    return [=](Vector2) { return c; };
}

// y0 and y1 are canvas rows and must differ, since their difference is the divisor; beyond them
// the end colours continue.
Fill Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](Vector2 p) { return Color::Lerp(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Fill Radial(Color center, Color edge, Vector2 c, float radius) {
    return [=](Vector2 p) { return Color::Lerp(center, edge, std::clamp((p - c).Magnitude() / radius, 0.0f, 1.0f)); };
}

Painter::Painter(int width, int height) : picture(width, height) {}

void Painter::Paint(const Shape& shape, const Fill& fill, float opacity) {
    // Distances change by at most one pixel per pixel, so a tile whose centre lies further
    // outside than its half diagonal (plus the soft border) has no pixel to paint: big
    // pictures with many small shapes skip most of the canvas, with the same result.
    constexpr int TILE = 16;  // pixels
    // A shape that changes faster than one per pixel breaks this test: one returning twice the
    // distance reports 12 for a tile centre 6 pixels outside, above the limit of about 11.8, and
    // pixels it should cover are lost.
    const float skipBeyond = TILE * 0.7072f + 0.5f;
    for (int ty = 0; ty < picture.Height(); ty += TILE) {
        for (int tx = 0; tx < picture.Width(); tx += TILE) {
            const int x1 = std::min(tx + TILE, picture.Width()), y1 = std::min(ty + TILE, picture.Height());
            if (shape({(tx + x1) * 0.5f, (ty + y1) * 0.5f}) >= skipBeyond) continue;
            for (int y = ty; y < y1; ++y) {
                for (int x = tx; x < x1; ++x) {
                    const Vector2 p{x + 0.5f, y + 0.5f};
                    // Softens the edge over one pixel: full at -0.5 or less, half on the edge
                    // itself, nothing from 0.5 outwards.
                    const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                    if (coverage > 0.0f) {
                        Color c = fill(p);
                        c.a *= coverage * opacity;
                        picture.BlendPixel(x, y, c);
                    }
                }
            }
        }
    }
}

float SampleMask(const engine::PixelBuffer& m, float x, float y) {
    // Pixel centres lie at halves, so 2.5 reads pixel 2 alone and 3.0 blends pixels 2 and 3
    // equally. Neighbours beyond the mask count as 0, which fades its border.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        return px < 0 || py < 0 || px >= m.Width() || py >= m.Height() ? 0.0f : m.At(px, py).a / 255.0f;
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

// at is the mask's top-left corner on the canvas and scale, which must be above 0, is canvas
// pixels per mask pixel. The part off the canvas is clipped, and fill receives canvas positions,
// not mask ones.
void Painter::PaintMask(const engine::PixelBuffer& mask, Vector2 at, float scale, const Fill& fill, float opacity) {
    const int x0 = std::max(0, static_cast<int>(at.x)), y0 = std::max(0, static_cast<int>(at.y));
    const int x1 = std::min(picture.Width(), static_cast<int>(at.x + mask.Width() * scale) + 1);
    const int y1 = std::min(picture.Height(), static_cast<int>(at.y + mask.Height() * scale) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float a = SampleMask(mask, (x + 0.5f - at.x) / scale, (y + 0.5f - at.y) / scale);
            if (a > 0.0f) {
                Color c = fill({x + 0.5f, y + 0.5f});
                c.a *= a * opacity;
                picture.BlendPixel(x, y, c);
            }
        }
    }
}

// The result is radius pixels larger on each side, so mask pixel (0,0) lands at (radius, radius)
// and callers must shift by that much to line the two up. Each alpha is the strongest within the
// radius, on white.
engine::PixelBuffer DilateMask(const engine::PixelBuffer& mask, int radius) {
    engine::PixelBuffer out(mask.Width() + radius * 2, mask.Height() + radius * 2, engine::Pixel{255, 255, 255, 0});
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // Keeps the reach a disc, so corners grow round: with radius 2 the offset
                    // (2,0) counts, but (2,1) gives 5 > 4 and does not.
                    if (dx * dx + dy * dy > radius * radius) continue;
                    const int mx = x - radius + dx, my = y - radius + dy;
                    if (mx < 0 || my < 0 || mx >= mask.Width() || my >= mask.Height()) continue;
                    best = std::max(best, static_cast<int>(mask.At(mx, my).a));
                }
            }
            out.At(x, y).a = static_cast<std::uint8_t>(best);
        }
    }
    return out;
}

}  // namespace picturegen
