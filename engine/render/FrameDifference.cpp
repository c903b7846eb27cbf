#include "engine/render/FrameDifference.h"

#include <algorithm>

namespace engine {

namespace {

PixelArea Union(const PixelArea& a, const PixelArea& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool Inside(const PixelArea& inner, const PixelArea& outer) { return PixelArea::Intersect(inner, outer) == inner; }

long long PixelsOf(const PixelArea& a) { return a.Empty() ? 0 : static_cast<long long>(a.w) * a.h; }

}  // namespace

void FrameDifference::StartFrame(const Color& colour) {
    // An opaque clear paints over all the last frame left; with the same colour as the last
    // frame's (Damage asks), both frames started from the same picture.
    previousKnown = started && colour.a >= 1.0f;
    previousClear = clear;
    previous.swap(calls);
    calls.clear();
    started = true;
    clear = colour;
}

std::optional<PixelArea> FrameDifference::Damage(bool clearPending) const {
    if (!previousKnown || !clearPending || !(previousClear == clear)) return std::nullopt;
    PixelArea damage;
    const std::size_t n = std::max(calls.size(), previous.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool inThis = i < calls.size(), inLast = i < previous.size();
        if (inThis && inLast && calls[i].signature == previous[i].signature) continue;
        if (inThis) damage = Union(damage, calls[i].bounds);
        if (inLast) damage = Union(damage, previous[i].bounds);
    }
    // A call that does not draw alike under a tighter clip is redrawn whole.
    for (bool grown = true; grown && !damage.Empty();) {
        grown = false;
        for (const DrawFootprint& c : calls) {
            if (c.exact || PixelArea::Intersect(c.bounds, damage).Empty() || Inside(c.bounds, damage)) continue;
            damage = Union(damage, c.bounds);
            grown = true;
        }
    }
    // Mostly new: drawing it all costs no more.
    if (PixelsOf(damage) * 2 > PixelsOf(canvas)) return std::nullopt;
    return damage;
}

std::optional<FrameDifference::Hider> FrameDifference::HiddenArea(std::size_t count) const {
    const long long worthCutting = PixelsOf(canvas) / 8;
    for (std::size_t i = std::min(count, calls.size()); i-- > 1;) {
        if (PixelsOf(calls[i].opaque) > worthCutting) return Hider{i, calls[i].opaque};
    }
    return std::nullopt;
}

std::vector<PixelArea> FrameDifference::Around(const PixelArea& o) const {
    const PixelArea& c = canvas;
    return {{c.x, c.y, c.w, o.y - c.y},
            {c.x, o.y + o.h, c.w, c.y + c.h - o.y - o.h},
            {c.x, o.y, o.x - c.x, o.h},
            {o.x + o.w, o.y, c.x + c.w - o.x - o.w, o.h}};
}

}  // namespace engine
