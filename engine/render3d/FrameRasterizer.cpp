#include "engine/render3d/FrameRasterizer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine {

// Pixels are written as whole 32-bit words, channel bytes placed by shifting.
static_assert(std::endian::native == std::endian::little, "pixel words assume little-endian memory");
static_assert(sizeof(Pixel) == 4);

// The span kinds are small and called once a row: kept inside the row loop.
#define INLINE_SPAN __attribute__((always_inline))

namespace {

// A pixel as one word. may_alias: the words are the bytes of Pixel structs (our own picture)
// or of a locked texture, and the compiler must not assume they are separate objects.
using Word = std::uint32_t __attribute__((may_alias));

// x / 255 rounded, for x in [0, 255 * 255].
inline int Div255(int x) { return ((x + 128) * 257) >> 16; }

// The smallest integer >= v, for v well inside int's range; no call into the maths library
// on targets without a rounding instruction.
inline int CeilInt(float v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

struct Packer {
    int rs, bs;  // shifts of red and blue; green is always at 8 and alpha at 24
    explicit Packer(PixelLayout l) : rs(l.RedShift()), bs(l.BlueShift()) {}
    std::uint32_t Pack(int r, int g, int b, int a) const {
        return static_cast<std::uint32_t>(r) << rs | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << bs |
               static_cast<std::uint32_t>(a) << 24;
    }
    int R(std::uint32_t p) const { return static_cast<int>((p >> rs) & 0xFF); }
    static int G(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
    int B(std::uint32_t p) const { return static_cast<int>((p >> bs) & 0xFF); }
    static int A(std::uint32_t p) { return static_cast<int>(p >> 24); }

    // Source over the pixel, straight alpha; a in (0, 255).
    std::uint32_t Blend(std::uint32_t dst, int r, int g, int b, int a) const {
        const int inv = 255 - a;
        const int da = A(dst);
        if (da == 255) {
            return Pack(Div255(r * a + R(dst) * inv), Div255(g * a + G(dst) * inv), Div255(b * a + B(dst) * inv), 255);
        }
        // Source over a see-through pixel (a picture on a transparent background).
        const int dstWeight = Div255(da * inv);
        const int outA = a + dstWeight;
        if (outA <= 0) return 0;
        auto mix = [&](int s, int d) { return (s * a + d * dstWeight + outA / 2) / outA; };
        return Pack(mix(r, R(dst)), mix(g, G(dst)), mix(b, B(dst)), outA);
    }
};

std::atomic<std::uint64_t> nextBackgroundNumber{1};

// One word over count pixels, sixteen bytes a store (a plain loop of words is not turned
// into wide stores by the compiler at our optimisation level).
void FillWords(Word* out, int count, std::uint32_t word) {
    using U4 = std::uint32_t __attribute__((vector_size(16)));
    const U4 four = {word, word, word, word};
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::memcpy(out + i, &four, sizeof four);
        std::memcpy(out + i + 4, &four, sizeof four);
    }
    for (; i < count; ++i) out[i] = word;
}

}  // namespace

void FrameRasterizer::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    this->width = width;
    this->height = height;
    colour = PixelBuffer();
    depth.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
    texture.reset();
    locked = false;
    inFrame = false;
    background.clear();
    backgroundNumber = 0;
    ClearHidden();
    target = nullptr;  // the own picture is made when something draws into it
}

void FrameRasterizer::SetHidden(std::span<const PixelArea> areas) {
    ClearHidden();
    const PixelArea whole{0, 0, Width(), Height()};
    int top = Height(), bottom = 0;
    for (const PixelArea& a : areas) {
        const PixelArea in = PixelArea::Intersect(a, whole);
        if (in.Empty()) continue;
        top = std::min(top, in.y);
        bottom = std::max(bottom, in.y + in.h);
    }
    if (top >= bottom) return;
    for (const PixelArea& a : areas) {
        const PixelArea in = PixelArea::Intersect(a, whole);
        if (!in.Empty()) hiddenAreas.push_back(in);
    }
    hiddenRowStart.assign(static_cast<size_t>(Height()) + 1, 0);
    std::vector<std::pair<int, int>> row;
    for (int y = 0; y < Height(); ++y) {
        hiddenRowStart[static_cast<size_t>(y)] = static_cast<int>(hiddenRuns.size());
        if (y < top || y >= bottom) continue;
        row.clear();
        for (const PixelArea& a : areas) {
            const PixelArea in = PixelArea::Intersect(a, whole);
            if (!in.Empty() && y >= in.y && y < in.y + in.h) row.emplace_back(in.x, in.x + in.w);
        }
        std::sort(row.begin(), row.end());
        for (const auto& run : row) {
            if (hiddenRuns.size() > static_cast<size_t>(hiddenRowStart[static_cast<size_t>(y)]) &&
                run.first <= hiddenRuns.back().second) {
                hiddenRuns.back().second = std::max(hiddenRuns.back().second, run.second);
            } else {
                hiddenRuns.push_back(run);
            }
        }
    }
    hiddenRowStart[static_cast<size_t>(Height())] = static_cast<int>(hiddenRuns.size());
    hiddenOn = true;
}

void FrameRasterizer::ClearHidden() {
    hiddenOn = false;
    hiddenAreas.clear();
    hiddenRowStart.clear();
    hiddenRuns.clear();
}

template <typename Piece>
void FrameRasterizer::Visible(int y, int x0, int x1, Piece&& piece) const {
    const int first = hiddenRowStart[static_cast<size_t>(y)], last = hiddenRowStart[static_cast<size_t>(y) + 1];
    int from = x0;
    for (int i = first; i < last && from < x1; ++i) {
        const auto [h0, h1] = hiddenRuns[static_cast<size_t>(i)];
        if (h1 <= from) continue;
        if (h0 >= x1) break;
        if (h0 > from) piece(from, h0);
        from = h1;
    }
    if (from < x1) piece(from, x1);
}

void FrameRasterizer::DrawIntoOwnPicture() {
    if (colour.Width() != width || colour.Height() != height) colour = PixelBuffer(width, height);
    target = colour.Data();
    targetPitch = colour.Width();
    layout = PixelLayout::Rgba();
}

void FrameRasterizer::DrawInto(Pixel* pixels, int pitchPixels, PixelLayout pixelLayout) {
    if (!pixels || pitchPixels < Width()) return;
    target = pixels;
    targetPitch = pitchPixels;
    layout = pixelLayout;
}

void FrameRasterizer::Clear(const Color& color) {
    if (!target) DrawIntoOwnPicture();
    const Pixel p = Pixel::From(color);
    const std::uint32_t word = Packer(layout).Pack(p.r, p.g, p.b, p.a);
    for (int y = 0; y < Height(); ++y) {
        Word* row = reinterpret_cast<Word*>(target) + static_cast<size_t>(y) * static_cast<size_t>(targetPitch);
        FillWords(row, Width(), word);
    }
    ClearDepth();
}

// 0.0f is all zero bits: nothing drawn, infinitely far.
void FrameRasterizer::ClearDepth() {
    if (!depth.empty()) std::memset(depth.data(), 0, depth.size() * sizeof(float));
}

std::uint64_t FrameRasterizer::KeepBackground() {
    const int w = Width(), h = Height();
    if (w == 0 || h == 0) return 0;
    if (!target) DrawIntoOwnPicture();
    background.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(background.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    target + static_cast<size_t>(y) * static_cast<size_t>(targetPitch), static_cast<size_t>(w) * sizeof(Pixel));
    backgroundLayout = layout;
    backgroundNumber = nextBackgroundNumber++;
    return backgroundNumber;
}

bool FrameRasterizer::RestoreBackground(std::uint64_t number) {
    const int w = Width(), h = Height();
    if (number == 0 || number != backgroundNumber || !(backgroundLayout == layout) ||
        background.size() != static_cast<size_t>(w) * static_cast<size_t>(h) || !target)
        return false;
    for (int y = 0; y < h; ++y) {
        Pixel* to = target + static_cast<size_t>(y) * static_cast<size_t>(targetPitch);
        const Pixel* from = background.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        if (!hiddenOn) {
            std::memcpy(to, from, static_cast<size_t>(w) * sizeof(Pixel));
            continue;
        }
        Visible(y, 0, w, [&](int x0, int x1) {
            std::memcpy(to + x0, from + x0, static_cast<size_t>(x1 - x0) * sizeof(Pixel));
        });
    }
    return true;
}

namespace {

// v kept in [lo, hi]; NaN goes to lo, so a broken corner can never reach an integer conversion.
inline float SafeClamp(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

inline float ColumnLimit(int width) { return static_cast<float>(width) + 1.0f; }

// A byte channel from a plane value (0..255 scale), clamped and rounded as spans do it.
inline int Fixed(float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) * 65536.0f); }
inline int Round16(int fixed) { return (fixed + 32768) >> 16; }

// One opaque colour over a span where only nearer pixels may change (1/depth greater than
// the buffer's), four pixels at a time with the platform's vector registers.
// Pixels [from, to) of a span that starts at px and dp, z at its start.
void DepthTestedSpan(Word* px, float* dp, int from, int to, float z, float zdx, std::uint32_t solid, bool writeDepth) {
    using F4 = float __attribute__((vector_size(16)));
    using I4 = std::int32_t __attribute__((vector_size(16)));
    using U4 = std::uint32_t __attribute__((vector_size(16)));
    const U4 solid4 = {solid, solid, solid, solid};
    const float f = static_cast<float>(from);
    F4 index = {f, f + 1.0f, f + 2.0f, f + 3.0f};
    int i = from;
    for (; i + 4 <= to; i += 4) {
        const F4 zi = z + zdx * index;  // the same sums as the one-by-one tail below
        index += 4.0f;
        F4 d;
        std::memcpy(&d, dp + i, sizeof d);
        const U4 nearer = reinterpret_cast<U4>(static_cast<I4>(zi > d));
        U4 p;
        std::memcpy(&p, px + i, sizeof p);
        p = (p & ~nearer) | (solid4 & nearer);
        std::memcpy(px + i, &p, sizeof p);
        if (writeDepth) {
            const U4 merged = (reinterpret_cast<U4>(d) & ~nearer) | (reinterpret_cast<U4>(zi) & nearer);
            std::memcpy(dp + i, &merged, sizeof merged);
        }
    }
    for (; i < to; ++i) {
        const float zi = z + zdx * static_cast<float>(i);
        if (zi > dp[i]) {
            px[i] = solid;
            if (writeDepth) dp[i] = zi;
        }
    }
}

}  // namespace

void FrameRasterizer::FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, DepthMode mode) {
    const int w = Width(), h = Height();
    if (w == 0 || h == 0) return;
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 1e-6f)) return;  // also drops NaN corners
    // Rows whose centres the triangle covers.
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const float rowLimit = static_cast<float>(h) + 1.0f;
    const int row0 = std::max(0, CeilInt(SafeClamp(minY - 0.5f, -1.0f, rowLimit)));
    const int row1 = std::min(h - 1, CeilInt(SafeClamp(maxY - 0.5f, -1.0f, rowLimit)) - 1);
    if (row0 > row1) return;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    if (maxX < 0.0f || minX > static_cast<float>(w)) return;
    // Hidden pixels: a triangle wholly under one hidden area fills nothing; one clear of them
    // all fills its spans whole, without looking.
    bool cut = false;
    if (hiddenOn) {
        const int col0 = static_cast<int>(std::floor(SafeClamp(minX, -1.0f, ColumnLimit(w))));
        const int col1 = static_cast<int>(std::ceil(SafeClamp(maxX, -1.0f, ColumnLimit(w))));
        for (const PixelArea& hid : hiddenAreas) {
            if (col1 < hid.x || col0 > hid.x + hid.w || row1 < hid.y || row0 >= hid.y + hid.h) continue;
            if (col0 >= hid.x && col1 <= hid.x + hid.w && row0 >= hid.y && row1 < hid.y + hid.h) return;
            cut = true;
        }
    }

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

    if (!target) DrawIntoOwnPicture();
    const Packer pack(layout);
    // A face of one colour is one word for all its rows.
    const int flatR = Round16(Fixed(a.color.r * 255.0f)), flatG = Round16(Fixed(a.color.g * 255.0f));
    const int flatB = Round16(Fixed(a.color.b * 255.0f)), flatA = Round16(Fixed(a.color.a * 255.0f));
    if (flatColour && flatA <= 0) return;
    const std::uint32_t flatWord = pack.Pack(flatR, flatG, flatB, 255);

    // Corners by height, for the edges a row crosses.
    const RasterVertex* v[3] = {&a, &b, &c};
    if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
    if (v[2]->y < v[1]->y) std::swap(v[1], v[2]);
    if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
    const float longDxDy = (v[2]->x - v[0]->x) / (v[2]->y - v[0]->y);
    const float topDxDy = v[1]->y > v[0]->y ? (v[1]->x - v[0]->x) / (v[1]->y - v[0]->y) : 0.0f;
    const float bottomDxDy = v[2]->y > v[1]->y ? (v[2]->x - v[1]->x) / (v[2]->y - v[1]->y) : 0.0f;

    // The rows: the edges' ends of each row's span, the span's pixels and depths, handed to
    // the span kind chosen below once for the whole triangle, with the part of it to fill
    // ([from, to): all of it, or each piece between hidden pixels; a span's values are
    // always reckoned from its own start, so a piece fills exactly what the whole would).
    // The rows above the middle corner run along the top edge, the rest along the bottom
    // one, so no row asks which.
    Word* const pixels = reinterpret_cast<Word*>(target);
    const float colLimit = static_cast<float>(w) + 1.0f;
    const size_t pitch = static_cast<size_t>(targetPitch), depthPitch = static_cast<size_t>(w);
    auto rows = [&](auto&& span) {
        Word* rowPixels = pixels + static_cast<size_t>(row0) * pitch;
        float* rowDepth = depth.data() + static_cast<size_t>(row0) * depthPitch;
        const float x0v = v[0]->x, y0v = v[0]->y, x1v = v[1]->x, y1v = v[1]->y;
        auto one = [&](int y, float yc, float xShort) INLINE_SPAN {
            const float xLong = x0v + (yc - y0v) * longDxDy;
            const float xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
            const int x0 = std::max(0, CeilInt(SafeClamp(xl - 0.5f, -1.0f, colLimit)));
            const int x1 = std::min(w - 1, CeilInt(SafeClamp(xr - 0.5f, -1.0f, colLimit)) - 1);
            if (x0 > x1) return;
            const int count = x1 - x0 + 1;
            const float fx0 = static_cast<float>(x0) + 0.5f - a.x, fy = yc - a.y;
            if (!cut || hiddenRowStart[static_cast<size_t>(y)] == hiddenRowStart[static_cast<size_t>(y) + 1]) {
                span(rowPixels + x0, rowDepth + x0, count, fx0, fy, 0, count);
                return;
            }
            Visible(y, x0, x1 + 1, [&](int from, int to) INLINE_SPAN {
                span(rowPixels + x0, rowDepth + x0, count, fx0, fy, from - x0, to - x0);
            });
        };
        int y = row0;
        for (; y <= row1; ++y, rowPixels += pitch, rowDepth += depthPitch) {
            const float yc = static_cast<float>(y) + 0.5f;
            if (!(yc < y1v)) break;
            one(y, yc, x0v + (yc - y0v) * topDxDy);
        }
        for (; y <= row1; ++y, rowPixels += pitch, rowDepth += depthPitch) {
            const float yc = static_cast<float>(y) + 0.5f;
            one(y, yc, x1v + (yc - y1v) * bottomDxDy);
        }
    };
    auto zAt = [&](float fx0, float fy) { return a.invDepth + zdx * fx0 + zdy * fy; };

    if (flatColour && flatA >= 255) {
        // One opaque word over every span: the ground, walls, most faces.
        if (!testDepth) {
            rows([&](Word* px, float*, int, float, float, int from, int to) INLINE_SPAN { FillWords(px + from, to - from, flatWord); });
        } else {
            rows([&](Word* px, float* dp, int, float fx0, float fy, int from, int to) INLINE_SPAN {
                DepthTestedSpan(px, dp, from, to, zAt(fx0, fy), zdx, flatWord, writeDepth);
            });
        }
        return;
    }
    if (rowConstant) {
        rows([&](Word* px, float* dp, int, float fx0, float fy, int from, int to) INLINE_SPAN {
            const float z = zAt(fx0, fy);
            int cr = flatR, cg = flatG, cb = flatB, ca = flatA;
            std::uint32_t solid = flatWord;
            if (!flatColour) {
                cr = Round16(Fixed(a.color.r * 255.0f + rdx * fx0 + rdy * fy));
                cg = Round16(Fixed(a.color.g * 255.0f + gdx * fx0 + gdy * fy));
                cb = Round16(Fixed(a.color.b * 255.0f + bdx * fx0 + bdy * fy));
                ca = Round16(Fixed(a.color.a * 255.0f + adx * fx0 + ady * fy));
                if (ca <= 0) return;
                solid = pack.Pack(cr, cg, cb, 255);
            }
            if (ca >= 255) {
                if (testDepth)
                    DepthTestedSpan(px, dp, from, to, z, zdx, solid, writeDepth);
                else
                    FillWords(px + from, to - from, solid);
                return;
            }
            for (int i = from; i < to; ++i) {
                const float zi = z + zdx * static_cast<float>(i);
                if (testDepth && zi <= dp[i]) continue;
                px[i] = pack.Blend(px[i], cr, cg, cb, ca);
                if (writeDepth) dp[i] = zi;
            }
        });
        return;
    }
    rows([&](Word* px, float* dp, int count, float fx0, float fy, int from, int to) INLINE_SPAN {
        const float z = zAt(fx0, fy);
        // Colour at both ends of the span, clamped, so rounding at the triangle's rim never
        // steps outside a byte; the fixed-point step runs between them.
        const int n = count - 1;
        const float invN = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
        auto ends = [&](float base, float dx, float dy) {
            const int s = Fixed(base * 255.0f + dx * fx0 + dy * fy);
            const int e = Fixed(base * 255.0f + dx * (fx0 + static_cast<float>(n)) + dy * fy);
            return std::pair<int, int>{s, static_cast<int>(static_cast<float>(e - s) * invN)};
        };
        const auto [r, rStep] = ends(a.color.r, rdx, rdy);
        const auto [g, gStep] = ends(a.color.g, gdx, gdy);
        const auto [bl, bStep] = ends(a.color.b, bdx, bdy);
        const auto [al, aStep] = ends(a.color.a, adx, ady);
        const bool opaqueSpan = (al >> 16) >= 255 && aStep >= 0;
        if (opaqueSpan && !testDepth) {
            int fr = r + rStep * from, fg = g + gStep * from, fb = bl + bStep * from;
            for (int i = from; i < to; ++i) {
                px[i] = pack.Pack(fr >> 16, fg >> 16, fb >> 16, 255);
                fr += rStep, fg += gStep, fb += bStep;
            }
            return;
        }
        for (int i = from; i < to; ++i) {
            const float zi = z + zdx * static_cast<float>(i);
            if (testDepth && zi <= dp[i]) continue;
            const int cr = (r + rStep * i) >> 16, cg = (g + gStep * i) >> 16, cb = (bl + bStep * i) >> 16;
            if (opaqueSpan) {
                px[i] = pack.Pack(cr, cg, cb, 255);
            } else {
                const int ca = (al + aStep * i) >> 16;
                if (ca <= 0) continue;
                px[i] = ca >= 255 ? pack.Pack(cr, cg, cb, 255) : pack.Blend(px[i], cr, cg, cb, ca);
            }
            if (writeDepth) dp[i] = zi;
        }
    });
}

bool FrameRasterizer::EnsureTexture(Renderer& renderer, bool opaque) {
    if (!texture || !texture->Valid() || textureOpaque != opaque) {
        texture = renderer.CreateStreamingTexture(Width(), Height(), opaque);
        textureOpaque = opaque;
        locked = false;
    }
    return texture != nullptr;
}

void FrameRasterizer::DrawOnto(Renderer& renderer, const Vector2& origin, bool opaque) {
    if (locked || inFrame || Width() == 0 || Height() == 0) return;
    const int ox = static_cast<int>(origin.x), oy = static_cast<int>(origin.y);
    if (opaque && static_cast<float>(ox) == origin.x && static_cast<float>(oy) == origin.y) {
        int pitch = 0;
        if (Pixel* pixels = renderer.FramePixels({ox, oy, Width(), Height()}, &pitch)) {
            DrawInto(pixels, pitch, PixelLayout::Rgba());
            inFrame = true;
            std::vector<PixelArea> hidden(renderer.CoveredAhead().begin(), renderer.CoveredAhead().end());
            for (PixelArea& h : hidden) h.x -= ox, h.y -= oy;
            SetHidden(hidden);
            return;
        }
    }
    if (!EnsureTexture(renderer, opaque)) return;
    int pitch = 0;
    if (Pixel* pixels = renderer.LockTexture(*texture, &pitch); pixels && pitch >= Width()) {
        DrawInto(pixels, pitch, texture->Layout());
        locked = true;
    } else {
        if (pixels) renderer.UnlockTexture(*texture);
        DrawIntoOwnPicture();
    }
}

void FrameRasterizer::Present(Renderer& renderer, const Vector2& origin, bool opaque) {
    if (Width() == 0 || Height() == 0) return;
    if (inFrame) {
        // Drawn where it is shown: nothing left to copy.
        inFrame = false;
        target = nullptr;
        ClearHidden();
        return;
    }
    if (locked) {
        // Drawn in place: releasing the texture is the upload.
        renderer.UnlockTexture(*texture);
        locked = false;
        DrawIntoOwnPicture();
    } else {
        if (!EnsureTexture(renderer, opaque)) return;
        if (!renderer.UpdateTexture(*texture, colour)) return;
    }
    renderer.DrawTexture(*texture, {origin.x, origin.y, static_cast<float>(Width()), static_cast<float>(Height())});
}

}  // namespace engine
