#include "engine/render3d/FrameRasterizer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// x / 255 rounded, for x in [0, 255 * 255].
inline int Div255(int x) { return ((x + 128) * 257) >> 16; }

inline Pixel Blend(const Pixel& dst, int r, int g, int b, int a) {
    if (a >= 255) return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
    const int inv = 255 - a;
    if (dst.a == 255) {
        return {static_cast<std::uint8_t>(Div255(r * a + dst.r * inv)), static_cast<std::uint8_t>(Div255(g * a + dst.g * inv)),
                static_cast<std::uint8_t>(Div255(b * a + dst.b * inv)), 255};
    }
    // Source over a see-through pixel (a picture on a transparent background).
    const int dstWeight = Div255(dst.a * inv);
    const int outA = a + dstWeight;
    if (outA <= 0) return {};
    auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * a + d * dstWeight + outA / 2) / outA); };
    return {mix(r, dst.r), mix(g, dst.g), mix(b, dst.b), static_cast<std::uint8_t>(outA)};
}

// One colour over count pixels: the first few one by one, then by doubling copies, which
// run at memory speed where a pixel-by-pixel loop of byte structs does not.
void FillSpan(Pixel* out, int count, const Pixel& colour) {
    const int head = std::min(count, 16);
    for (int i = 0; i < head; ++i) out[i] = colour;
    int done = head;
    while (done < count) {
        const int chunk = std::min(done, count - done);
        std::memcpy(out + done, out, static_cast<size_t>(chunk) * sizeof(Pixel));
        done += chunk;
    }
}

}  // namespace

void FrameRasterizer::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    colour = PixelBuffer(width, height);
    depth.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
    texture.reset();
    locked = false;
    TargetOwnPicture();
}

void FrameRasterizer::TargetOwnPicture() {
    target = colour.Data();
    targetPitch = colour.Width();
}

void FrameRasterizer::Clear(const Color& color) {
    if (!target) TargetOwnPicture();
    for (int y = 0; y < Height(); ++y) {
        Pixel* row = target + static_cast<size_t>(y) * static_cast<size_t>(targetPitch);
        std::fill(row, row + Width(), Pixel::From(color));
    }
    ClearDepth();
}

void FrameRasterizer::ClearDepth() { std::fill(depth.begin(), depth.end(), 0.0f); }

void FrameRasterizer::FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, DepthMode mode) {
    const int w = Width(), h = Height();
    if (w == 0 || h == 0) return;
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 1e-6f)) return;  // also drops NaN corners
    // Rows whose centres the triangle covers.
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int row0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
    const int row1 = std::min(h - 1, static_cast<int>(std::ceil(maxY - 0.5f)) - 1);
    if (row0 > row1) return;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    if (maxX < 0.0f || minX > static_cast<float>(w)) return;

    // Every attribute is a plane over the screen: value = at(a) + dx * (x - a.x) + dy * (y - a.y).
    const float inv = 1.0f / area;
    auto gradient = [&](float fa, float fb, float fc, float& dx, float& dy) {
        dx = ((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) * inv;
        dy = ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) * inv;
    };
    float zdx, zdy, rdx, rdy, gdx, gdy, bdx, bdy, adx, ady;
    gradient(a.invDepth, b.invDepth, c.invDepth, zdx, zdy);
    gradient(a.color.r * 255.0f, b.color.r * 255.0f, c.color.r * 255.0f, rdx, rdy);
    gradient(a.color.g * 255.0f, b.color.g * 255.0f, c.color.g * 255.0f, gdx, gdy);
    gradient(a.color.b * 255.0f, b.color.b * 255.0f, c.color.b * 255.0f, bdx, bdy);
    gradient(a.color.a * 255.0f, b.color.a * 255.0f, c.color.a * 255.0f, adx, ady);
    const bool flatColour = a.color == b.color && b.color == c.color;
    const bool rowConstant = flatColour || (std::fabs(rdx) < 1e-5f && std::fabs(gdx) < 1e-5f && std::fabs(bdx) < 1e-5f &&
                                            std::fabs(adx) < 1e-5f);
    const bool testDepth = mode != DepthMode::Ignore;
    const bool writeDepth = mode == DepthMode::TestWrite;

    // Corners by height, for the edges a row crosses.
    const RasterVertex* v[3] = {&a, &b, &c};
    if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
    if (v[2]->y < v[1]->y) std::swap(v[1], v[2]);
    if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
    const float longDxDy = (v[2]->x - v[0]->x) / (v[2]->y - v[0]->y);
    const float topDxDy = v[1]->y > v[0]->y ? (v[1]->x - v[0]->x) / (v[1]->y - v[0]->y) : 0.0f;
    const float bottomDxDy = v[2]->y > v[1]->y ? (v[2]->x - v[1]->x) / (v[2]->y - v[1]->y) : 0.0f;

    if (!target) TargetOwnPicture();
    Pixel* pixels = target;
    float* depthRow = depth.data();
    for (int y = row0; y <= row1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xLong = v[0]->x + (yc - v[0]->y) * longDxDy;
        const float xShort = yc < v[1]->y ? v[0]->x + (yc - v[0]->y) * topDxDy : v[1]->x + (yc - v[1]->y) * bottomDxDy;
        const float xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
        const int x0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5f)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(xr - 0.5f)) - 1);
        if (x0 > x1) continue;
        const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(w);
        Pixel* px = pixels + static_cast<size_t>(y) * static_cast<size_t>(targetPitch);
        float* dp = depthRow + rowStart;
        const float fx0 = static_cast<float>(x0) + 0.5f - a.x, fy = yc - a.y;
        const float z = a.invDepth + zdx * fx0 + zdy * fy;

        // Colour at both ends of the span, clamped, so rounding at the triangle's rim never
        // steps outside a byte; the fixed-point step runs between them.
        const int n = x1 - x0;
        const float invN = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
        auto ends = [&](float base, float dx, float dy, float scaleA) {
            const float s = std::clamp(base * scaleA + dx * fx0 + dy * fy, 0.0f, 255.0f);
            const float e = std::clamp(base * scaleA + dx * (fx0 + static_cast<float>(n)) + dy * fy, 0.0f, 255.0f);
            return std::pair<int, int>{static_cast<int>(s * 65536.0f), static_cast<int>((e - s) * 65536.0f * invN)};
        };
        const auto [r, rStep] = ends(a.color.r, rdx, rdy, 255.0f);
        const auto [g, gStep] = ends(a.color.g, gdx, gdy, 255.0f);
        const auto [bl, bStep] = ends(a.color.b, bdx, bdy, 255.0f);
        const auto [al, aStep] = ends(a.color.a, adx, ady, 255.0f);

        if (rowConstant) {
            const int cr = (r + 32768) >> 16, cg = (g + 32768) >> 16, cb = (bl + 32768) >> 16, ca = (al + 32768) >> 16;
            if (ca <= 0) continue;
            const Pixel solid{static_cast<std::uint8_t>(cr), static_cast<std::uint8_t>(cg), static_cast<std::uint8_t>(cb), 255};
            if (!testDepth && ca >= 255) {
                FillSpan(px + x0, n + 1, solid);
                continue;
            }
            // Depth from the span's start, not summed pixel by pixel: no long add chain.
            Pixel* out = px + x0;
            float* depthOut = dp + x0;
            if (ca >= 255 && writeDepth) {
                for (int i = 0; i <= n; ++i) {
                    const float zi = z + zdx * static_cast<float>(i);
                    if (zi > depthOut[i]) {
                        out[i] = solid;
                        depthOut[i] = zi;
                    }
                }
            } else if (ca >= 255) {
                for (int i = 0; i <= n; ++i)
                    if (z + zdx * static_cast<float>(i) > depthOut[i]) out[i] = solid;
            } else {
                for (int i = 0; i <= n; ++i) {
                    const float zi = z + zdx * static_cast<float>(i);
                    if (testDepth && zi <= depthOut[i]) continue;
                    out[i] = Blend(out[i], cr, cg, cb, ca);
                    if (writeDepth) depthOut[i] = zi;
                }
            }
            continue;
        }
        const bool opaqueSpan = (al >> 16) >= 255 && aStep >= 0;
        for (int i = 0; i <= n; ++i) {
            const float zi = z + zdx * static_cast<float>(i);
            if (testDepth && zi <= dp[x0 + i]) continue;
            const int cr = (r + rStep * i) >> 16, cg = (g + gStep * i) >> 16, cb = (bl + bStep * i) >> 16;
            Pixel& p = px[x0 + i];
            if (opaqueSpan) {
                p = {static_cast<std::uint8_t>(cr), static_cast<std::uint8_t>(cg), static_cast<std::uint8_t>(cb), 255};
            } else {
                const int ca = (al + aStep * i) >> 16;
                if (ca <= 0) continue;
                p = Blend(p, cr, cg, cb, ca);
            }
            if (writeDepth) dp[x0 + i] = zi;
        }
    }
}

bool FrameRasterizer::EnsureTexture(Renderer& renderer, bool opaque) {
    if (!texture || !texture->Valid() || textureOpaque != opaque) {
        texture = renderer.CreateStreamingTexture(Width(), Height(), opaque);
        textureOpaque = opaque;
        locked = false;
    }
    return texture != nullptr;
}

void FrameRasterizer::DrawOnto(Renderer& renderer, bool opaque) {
    if (locked || Width() == 0 || Height() == 0 || !EnsureTexture(renderer, opaque)) return;
    int pitch = 0;
    if (Pixel* pixels = renderer.LockTexture(*texture, &pitch); pixels && pitch >= Width()) {
        target = pixels;
        targetPitch = pitch;
        locked = true;
    } else {
        if (pixels) renderer.UnlockTexture(*texture);
        TargetOwnPicture();
    }
}

void FrameRasterizer::Present(Renderer& renderer, const Vector2& origin, bool opaque) {
    if (Width() == 0 || Height() == 0) return;
    if (locked) {
        // Drawn in place: releasing the texture is the upload.
        renderer.UnlockTexture(*texture);
        locked = false;
        TargetOwnPicture();
    } else {
        if (!EnsureTexture(renderer, opaque)) return;
        if (!renderer.UpdateTexture(*texture, colour)) return;
    }
    renderer.DrawTexture(*texture, {origin.x, origin.y, static_cast<float>(Width()), static_cast<float>(Height())});
}

}  // namespace engine
