#include "engine/render/PixelTarget.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

static_assert(sizeof(Pixel) == 4);

// Two pixels' channels as 16-bit lanes, and the same two pixels as bytes.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

// x / 255 rounded, for x in [0, 255 * 255].
inline int Div255(int x) { return ((x + 128) * 257) >> 16; }

// The same for every lane, given x + 128 (which stays below 2^16): (y + y / 256) / 256 is
// (y * 257) >> 16 without leaving 16 bits.
inline Lanes Div255Biased(Lanes y) { return (y + (y >> 8)) >> 8; }

}  // namespace

PixelArea PixelArea::Intersect(const PixelArea& a, const PixelArea& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

AlphaRuns AlphaRuns::Of(const PixelBuffer& pixels) {
    // Shorter runs of these kinds are blended with the soft pixels around them.
    constexpr int MIN_CLEAR = 8, MIN_SOLID = 8;
    AlphaRuns out;
    const int w = pixels.Width(), h = pixels.Height();
    if (w == 0 || h == 0) return out;
    out.rowStart.reserve(static_cast<std::size_t>(h) + 1);
    auto kindOf = [](std::uint8_t a) { return a == 0 ? Kind::Clear : a == 255 ? Kind::Solid : Kind::Soft; };
    for (int y = 0; y < h; ++y) {
        out.rowStart.push_back(static_cast<int>(out.runs.size()));
        const Pixel* row = &pixels.At(0, y);
        const std::size_t first = out.runs.size();
        auto add = [&](int end, Kind kind) {
            if (out.runs.size() > first && out.runs.back().kind == kind) out.runs.back().end = end;
            else out.runs.push_back({end, kind});
        };
        for (int x = 0; x < w;) {
            const Kind kind = kindOf(row[x].a);
            int end = x + 1;
            while (end < w && kindOf(row[end].a) == kind) ++end;
            const bool worthIt = kind == Kind::Soft || end - x >= (kind == Kind::Clear ? MIN_CLEAR : MIN_SOLID);
            add(end, worthIt ? kind : Kind::Soft);
            x = end;
        }
    }
    out.rowStart.push_back(static_cast<int>(out.runs.size()));
    return out;
}

PixelTarget::PixelTarget(Pixel* pixels_, int width_, int height_, int pitchPixels_)
    : pixels(pixels_), width(width_), height(height_), pitchPixels(pitchPixels_) {}

void PixelTarget::Fill(const PixelArea& area, const PixelArea& clip, Pixel colour) {
    const PixelArea a = PixelArea::Intersect(PixelArea::Intersect(area, clip), Whole());
    if (a.Empty() || colour.a == 0) return;
    if (colour.a == 255) {
        for (int y = a.y; y < a.y + a.h; ++y) std::fill_n(Row(y) + a.x, a.w, colour);
        return;
    }
    const int alpha = colour.a, inv = 255 - alpha;
    // dst × (1 − a) + src × a, rounded: the source's share and the rounding are the same for
    // every pixel. Alpha blends as a channel whose source value is 255.
    const auto r = static_cast<std::uint16_t>(colour.r * alpha + 128);
    const auto g = static_cast<std::uint16_t>(colour.g * alpha + 128);
    const auto b = static_cast<std::uint16_t>(colour.b * alpha + 128);
    const auto al = static_cast<std::uint16_t>(255 * alpha + 128);
    const Lanes share = {r, g, b, al, r, g, b, al};
    const auto keep = static_cast<std::uint16_t>(inv);
    for (int y = a.y; y < a.y + a.h; ++y) {
        Pixel* p = Row(y) + a.x;
        int i = 0;
        for (; i + 2 <= a.w; i += 2) {
            Bytes in;
            std::memcpy(&in, static_cast<const void*>(p + i), sizeof in);
            const Lanes mixed = Div255Biased(__builtin_convertvector(in, Lanes) * keep + share);
            const Bytes out = __builtin_convertvector(mixed, Bytes);
            std::memcpy(static_cast<void*>(p + i), &out, sizeof out);
        }
        for (; i < a.w; ++i) {
            Pixel& d = p[i];
            d = {static_cast<std::uint8_t>((d.r * inv + r) * 257 >> 16), static_cast<std::uint8_t>((d.g * inv + g) * 257 >> 16),
                 static_cast<std::uint8_t>((d.b * inv + b) * 257 >> 16), static_cast<std::uint8_t>((d.a * inv + al) * 257 >> 16)};
        }
    }
}

void PixelTarget::Copy(const PixelBuffer& source, const PixelArea& from, int x, int y, Pixel tint, bool blend,
                       const PixelArea& clip, const PixelArea& opaqueInside, const AlphaRuns* runs) {
    // Where the region lands, cut to the clip, the picture and the source itself.
    const PixelArea inSource = PixelArea::Intersect(from, {0, 0, source.Width(), source.Height()});
    const PixelArea landing{x + inSource.x - from.x, y + inSource.y - from.y, inSource.w, inSource.h};
    const PixelArea a = PixelArea::Intersect(PixelArea::Intersect(landing, clip), Whole());
    if (a.Empty() || tint.a == 0) return;
    const int sx = inSource.x + (a.x - landing.x), sy = inSource.y + (a.y - landing.y);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // Each pair of pixels as 16-bit lanes: the tint multiplies every channel, the (tinted)
    // alpha of each pixel weighs it against what is below; alpha blends as a channel whose
    // source value is 255. The same sums as one pixel at a time, rounded alike.
    const Lanes tintLanes = {tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a};
    const Lanes opaqueAlpha = {0, 0, 0, 255, 0, 0, 0, 255};
    const Lanes full = {255, 255, 255, 255, 255, 255, 255, 255};
    const Lanes half = {128, 128, 128, 128, 128, 128, 128, 128};
    auto blendPair = [&](const Pixel* in, Pixel* out) {
        std::uint64_t words;
        std::memcpy(&words, static_cast<const void*>(in), sizeof words);
        constexpr std::uint64_t ALPHAS = 0xFF000000FF000000ull;
        if ((words & ALPHAS) == 0) return;  // both see-through, tinted or not
        if (!tinted && (words & ALPHAS) == ALPHAS) {  // both opaque
            std::memcpy(static_cast<void*>(out), &words, sizeof words);
            return;
        }
        Bytes sb, db;
        std::memcpy(&sb, &words, sizeof sb);
        std::memcpy(&db, static_cast<const void*>(out), sizeof db);
        Lanes src = __builtin_convertvector(sb, Lanes);
        if (tinted) src = Div255Biased(src * tintLanes + half);
        const Lanes weight = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
        const Lanes mixed =
            Div255Biased((src | opaqueAlpha) * weight + __builtin_convertvector(db, Lanes) * (full - weight) + half);
        const Bytes result = __builtin_convertvector(mixed, Bytes);
        std::memcpy(static_cast<void*>(out), &result, sizeof result);
    };
    auto blendSpan = [&](const Pixel* in, Pixel* out, int count) {
        int i = 0;
        for (; i + 2 <= count; i += 2) blendPair(in + i, out + i);
        if (i < count) {
            // The last odd pixel goes through the same pair sums, with a see-through partner.
            Pixel last[2] = {in[i], Pixel{0, 0, 0, 0}};
            Pixel below[2] = {out[i], Pixel{}};
            blendPair(last, below);
            out[i] = below[0];
        }
    };
    for (int row = 0; row < a.h; ++row) {
        const Pixel* s = &source.At(sx, sy + row);
        Pixel* d = Row(a.y + row) + a.x;
        if (!blend && !tinted) {
            std::memcpy(static_cast<void*>(d), s, static_cast<std::size_t>(a.w) * sizeof(Pixel));
            continue;
        }
        if (!blend) {
            for (int i = 0; i < a.w; ++i) {
                d[i] = {static_cast<std::uint8_t>(Div255(s[i].r * tint.r)), static_cast<std::uint8_t>(Div255(s[i].g * tint.g)),
                        static_cast<std::uint8_t>(Div255(s[i].b * tint.b)), static_cast<std::uint8_t>(Div255(s[i].a * tint.a))};
            }
            continue;
        }
        const int sourceRow = sy + row;
        if (runs != nullptr && !runs->Empty()) {
            // Row by run: see-through pixels skipped, opaque ones copied (untinted), the rest blended.
            int start = 0;
            for (int i = runs->rowStart[static_cast<std::size_t>(sourceRow)],
                     last = runs->rowStart[static_cast<std::size_t>(sourceRow) + 1];
                 i < last; ++i) {
                const AlphaRuns::Run run = runs->runs[static_cast<std::size_t>(i)];
                const int from = std::max(start, sx), to = std::min(run.end, sx + a.w);
                start = run.end;
                if (from >= to) {
                    if (run.end >= sx + a.w) break;
                    continue;
                }
                const int at = from - sx, n = to - from;
                if (run.kind == AlphaRuns::Kind::Clear) continue;
                if (run.kind == AlphaRuns::Kind::Solid && !tinted)
                    std::memcpy(static_cast<void*>(d + at), s + at, static_cast<std::size_t>(n) * sizeof(Pixel));
                else
                    blendSpan(s + at, d + at, n);
            }
            continue;
        }
        // The opaque middle of this row, in row indices [solidFrom, solidTo), replaces.
        int solidFrom = a.w, solidTo = a.w;
        if (!tinted && sourceRow >= opaqueInside.y && sourceRow < opaqueInside.y + opaqueInside.h) {
            solidFrom = std::clamp(opaqueInside.x - sx, 0, a.w);
            solidTo = std::clamp(opaqueInside.x + opaqueInside.w - sx, solidFrom, a.w);
        }
        blendSpan(s, d, solidFrom);
        std::memcpy(static_cast<void*>(d + solidFrom), s + solidFrom, static_cast<std::size_t>(solidTo - solidFrom) * sizeof(Pixel));
        blendSpan(s + solidTo, d + solidTo, a.w - solidTo);
    }
}

}  // namespace engine
