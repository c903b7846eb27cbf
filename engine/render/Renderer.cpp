#include "engine/render/Renderer.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstring>

namespace engine {

namespace {

SDL_Renderer* Sdl(void* native) { return static_cast<SDL_Renderer*>(native); }

// Canvas values far past any screen, or no number at all (a template's 3e9, a line spacing
// that overflows), are pinned to pixels far off it: a float beyond int's range is no int.
constexpr float PIXEL_LIMIT = 16777216.0f;  // 2^24 pixels from the corner
int PixelOf(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT)); }
// A size may span from the lowest such pixel past the highest.
int PixelSizeOf(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -4 * PIXEL_LIMIT, 4 * PIXEL_LIMIT)); }

// A rectangle at no number at all is drawn nowhere.
bool AtNoNumber(const RectF& r) { return std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.w) || std::isnan(r.h); }

// Whole pixels a fill covers, as the platform takes them: the corner cut to whole units, the
// size too but never below one.
PixelArea FillArea(const RectF& r) {
    return {PixelOf(r.x), PixelOf(r.y), std::max(1, PixelSizeOf(r.w)), std::max(1, PixelSizeOf(r.h))};
}

// Splitting pays only for big pictures whose opaque middle is most of them.
constexpr int MIN_SPLIT_PIXELS = 128 * 128;

// The opaque rectangle around the picture's centre: the rows whose opaque run through the
// centre column is nearly as wide as the widest, and the columns all of those rows share.
Texture::Area FindOpaqueInterior(const PixelBuffer& pixels) {
    const int w = pixels.Width(), h = pixels.Height();
    if (w * h < MIN_SPLIT_PIXELS) return {};
    const int cx = w / 2, cy = h / 2;
    auto run = [&](int y) -> std::pair<int, int> {  // [left, right) of the opaque run through cx
        if (pixels.At(cx, y).a != 255) return {0, 0};
        int l = cx, r = cx + 1;
        while (l > 0 && pixels.At(l - 1, y).a == 255) --l;
        while (r < w && pixels.At(r, y).a == 255) ++r;
        return {l, r};
    };
    const auto [cl, cr] = run(cy);
    if (cr - cl < w / 2) return {};
    const int minWidth = (cr - cl) * 9 / 10;
    int left = cl, right = cr, top = cy, bottom = cy + 1;
    auto grow = [&](int y) {
        const auto [l, r] = run(y);
        if (r - l < minWidth || std::max(left, l) >= std::min(right, r)) return false;
        left = std::max(left, l);
        right = std::min(right, r);
        return true;
    };
    while (top > 0 && grow(top - 1)) --top;
    while (bottom < h && grow(bottom)) ++bottom;
    const Texture::Area area{left, top, right - left, bottom - top};
    return area.w * area.h * 2 >= w * h ? area : Texture::Area{};
}

std::uint64_t NextRendererId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

SDL_Color ToSdl(const Color& c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Streaming textures in the output's own format copy to it as a plain block copy; we write
// any 32-bit order with 8-bit red, green and blue in those places ourselves. Anything else
// (16-bit screens, a renderer that would convert the format anyway) gets R, G, B, A.
std::uint32_t StreamingFormatFor(SDL_Renderer* renderer, std::uint32_t output) {
    if (output == 0) {
        if (SDL_Window* window = SDL_RenderGetWindow(renderer)) output = SDL_GetWindowPixelFormat(window);
    }
    switch (output) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_XRGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_XBGR8888: break;
        default: return SDL_PIXELFORMAT_RGBA32;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_RGBA32;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == output) return output;
    return SDL_PIXELFORMAT_RGBA32;
}

PixelLayout LayoutOf(std::uint32_t format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888 ? PixelLayout::Bgra()
                                                                                      : PixelLayout::Rgba();
}

std::atomic<std::uint64_t> nextTextureSerial{1};

}  // namespace

Texture::Texture(void* native_, int width_, int height_, std::weak_ptr<void> alive)
    : native(native_), width(width_), height(height_), serial(nextTextureSerial++), rendererAlive(std::move(alive)) {}

Texture::~Texture() {
    if (native != nullptr && Valid()) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(native));
    }
}

Renderer::Renderer(void* nativeRenderer, int canvasWidth_, int canvasHeight_, bool canvasIsWholeTarget_,
                   std::uint32_t outputPixelFormat, std::optional<PixelTarget> cpuTarget_)
    : native(nativeRenderer), canvasWidth(canvasWidth_), canvasHeight(canvasHeight_), id(NextRendererId()),
      alive(std::make_shared<int>(0)), canvasIsWholeTarget(canvasIsWholeTarget_), cpuTarget(cpuTarget_),
      clipPixels{0, 0, canvasWidth_, canvasHeight_},
      streamingFormat(StreamingFormatFor(Sdl(nativeRenderer), outputPixelFormat)) {
    SDL_SetRenderDrawBlendMode(Sdl(native), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(Sdl(native), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() = default;

void Renderer::Clear(const Color& color) {
    if (cpuTarget) {
        DrawHeld();
        DoPendingClear();
        // The picture now is what the last frame's calls drew, when they all came after its clear.
        previousComplete = frameStarted && color.a >= 1.0f;
        previousClear = lastClear;
        previousCalls.swap(frameCalls);
        frameCalls.clear();
        frameStarted = true;
        lastClear = color;
        holding = true;
    }
    pendingClear = color;
    if (!canvasIsWholeTarget) DoPendingClear();
}

void Renderer::Finish() {
    DrawHeld();
    DoPendingClear();
}

void Renderer::DoPendingClear() const {
    if (!pendingClear) return;
    const SDL_Color c = ToSdl(*pendingClear);
    pendingClear.reset();
    SDL_RenderSetClipRect(Sdl(native), nullptr);
    SDL_SetRenderDrawColor(Sdl(native), c.r, c.g, c.b, c.a);
    SDL_RenderClear(Sdl(native));
    // The clip stays what the caller set (ApplyClip, without the constness of this call).
    const_cast<Renderer*>(this)->ApplyClip();
    ++stats.drawCalls;
}

void Renderer::BeforeDraw(const RectF& covered, bool opaque) const {
    if (!pendingClear) return;
    const RectF seen = clips.empty() ? covered : RectF::Intersect(clips.back(), covered);
    const bool hidesCanvas = opaque && seen.x <= 0.0f && seen.y <= 0.0f && seen.x + seen.w >= canvasWidth &&
                             seen.y + seen.h >= canvasHeight;
    if (hidesCanvas) pendingClear.reset();
    else DoPendingClear();
}

void Renderer::BeforeCpuDraw() {
    SDL_RenderFlush(Sdl(native));
}

void Renderer::FillRect(const RectF& rect, const Color& color) {
    if (rect.Empty() || AtNoNumber(rect) || color.a <= 0.0f) {
        return;
    }
    if (cpuTarget && !drawingHeld) {
        RecordedDraw call;
        call.kind = RecordedDraw::Kind::Fill;
        call.rect = rect;
        call.color = color;
        call.clip = CurrentClip();
        if (Hold(std::move(call))) return;
    }
    const SDL_Color c = ToSdl(color);
    BeforeDraw(rect, c.a == 255);
    if (cpuTarget) {
        const PixelArea area = FillArea(rect);
        BeforeCpuDraw();
        cpuTarget->Fill(area, clipPixels, Pixel{c.r, c.g, c.b, c.a});
        ++stats.drawCalls;
        stats.triangles += 2;
        return;
    }
    SDL_SetRenderDrawColor(Sdl(native), c.r, c.g, c.b, c.a);
    // An opaque fill needs no blending; everything else (untextured triangles too) draws
    // with the blending the renderer keeps set.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(Sdl(native), SDL_BLENDMODE_NONE);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(Sdl(native), &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(Sdl(native), SDL_BLENDMODE_BLEND);
    ++stats.drawCalls;
    stats.triangles += 2;
}

void Renderer::DrawTexture(const Texture& texture, const RectF& dst, const Color& tint,
                           const std::optional<RectF>& src) {
    if (!texture.Valid() || dst.Empty() || AtNoNumber(dst) || tint.a <= 0.0f) {
        return;
    }
    if (cpuTarget && !drawingHeld) {
        RecordedDraw call;
        call.kind = RecordedDraw::Kind::Copy;
        call.rect = dst;
        call.color = tint;
        call.source = src;
        call.texture = texture.shared_from_this();
        call.clip = CurrentClip();
        if (Hold(std::move(call))) return;
    }
    BeforeDraw(src ? RectF{} : dst, texture.Opaque() && tint.a >= 1.0f);
    if (CpuCopy(texture, dst, tint, src)) return;
    const Texture::Area& inner = texture.OpaqueInterior();
    if (!src && !inner.Empty() && tint.a >= 1.0f && dst.w == texture.Width() && dst.h == texture.Height() &&
        dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y)) {
        // A 1:1 copy on whole pixels: the opaque middle replaces, the four edge bands blend.
        const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
        const float ix = static_cast<float>(inner.x), iy = static_cast<float>(inner.y);
        const float iw = static_cast<float>(inner.w), ih = static_cast<float>(inner.h);
        const RectF bands[4] = {{0, 0, w, iy}, {0, iy + ih, w, h - iy - ih}, {0, iy, ix, ih}, {ix + iw, iy, w - ix - iw, ih}};
        for (const RectF& b : bands) {
            if (!b.Empty()) DrawTexture(texture, {dst.x + b.x, dst.y + b.y, b.w, b.h}, tint, b);
        }
        SDL_Texture* t = static_cast<SDL_Texture*>(PlatformTexture(texture));
        if (t == nullptr) return;
        const SDL_Color c = ToSdl(tint);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        const SDL_Rect s{inner.x, inner.y, inner.w, inner.h};
        const SDL_FRect d{dst.x + ix, dst.y + iy, iw, ih};
        SDL_RenderCopyF(Sdl(native), t, &s, &d);
        ++stats.drawCalls;
        stats.triangles += 2;
        return;
    }
    SDL_Texture* t = static_cast<SDL_Texture*>(PlatformTexture(texture));
    if (t == nullptr) return;
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    // An opaque picture drawn at full alpha replaces what lies below: no blending needed,
    // which the software renderer copies several times faster.
    SDL_SetTextureBlendMode(t, texture.Opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    if (src) {
        const SDL_Rect s{PixelOf(src->x), PixelOf(src->y), PixelSizeOf(src->w), PixelSizeOf(src->h)};
        SDL_RenderCopyF(Sdl(native), t, &s, &d);
    } else {
        SDL_RenderCopyF(Sdl(native), t, nullptr, &d);
    }
    ++stats.drawCalls;
    stats.triangles += 2;
}

bool Renderer::CpuCopy(const Texture& texture, const RectF& dst, const Color& tint, const std::optional<RectF>& src) {
    if (!cpuTarget || texture.cpuPixels.Empty()) return false;
    // A region reaching past the picture is cut to it, and the platform then stretches what
    // is left over the whole destination: that is no 1:1 copy.
    const PixelArea whole{0, 0, texture.Width(), texture.Height()};
    const PixelArea from =
        src ? PixelArea::Intersect(whole, {PixelOf(src->x), PixelOf(src->y), PixelSizeOf(src->w), PixelSizeOf(src->h)})
            : whole;
    // Whole pixels as the platform takes them; anything but a 1:1 copy is stretched there.
    const PixelArea to{PixelOf(dst.x), PixelOf(dst.y), PixelSizeOf(dst.w), PixelSizeOf(dst.h)};
    if (to.w != from.w || to.h != from.h) return false;
    const SDL_Color c = ToSdl(tint);
    BeforeCpuDraw();
    const Texture::Area& inner = texture.OpaqueInterior();
    cpuTarget->Copy(texture.cpuPixels, from, to.x, to.y, Pixel{c.r, c.g, c.b, c.a}, !(texture.Opaque() && c.a == 255),
                    clipPixels, {inner.x, inner.y, inner.w, inner.h});
    ++stats.drawCalls;
    stats.triangles += 2;
    return true;
}

std::optional<RectF> Renderer::CurrentClip() const {
    if (clips.empty()) return std::nullopt;
    return clips.back();
}

PixelArea Renderer::BoundsOf(const RecordedDraw& call, bool* exact) const {
    // Whole pixels a call may change, the clip applied; exact: it changes the same pixels
    // the same way when drawn with a tighter clip (our own blending; the platform's stretched
    // copies and triangles may sample differently at a clip's edge, so they never are).
    *exact = false;
    PixelArea area;
    auto outward = [](const RectF& r) {
        const int x0 = PixelOf(std::floor(r.x)) - 1, y0 = PixelOf(std::floor(r.y)) - 1;
        return PixelArea{x0, y0, PixelOf(std::ceil(r.x + r.w)) + 1 - x0, PixelOf(std::ceil(r.y + r.h)) + 1 - y0};
    };
    switch (call.kind) {
    case RecordedDraw::Kind::Fill:
        area = FillArea(call.rect);
        *exact = true;
        break;
    case RecordedDraw::Kind::Copy: {
        area = outward(call.rect);
        const RectF from = call.source.value_or(RectF{0, 0, static_cast<float>(call.texture->Width()),
                                                      static_cast<float>(call.texture->Height())});
        *exact = !call.texture->cpuPixels.Empty() && PixelSizeOf(call.rect.w) == PixelSizeOf(from.w) &&
                 PixelSizeOf(call.rect.h) == PixelSizeOf(from.h) && from.x >= 0 && from.y >= 0 &&
                 from.x + from.w <= static_cast<float>(call.texture->Width()) &&
                 from.y + from.h <= static_cast<float>(call.texture->Height());
        break;
    }
    case RecordedDraw::Kind::Triangles: {
        float x0 = call.vertices[0].position.x, y0 = call.vertices[0].position.y, x1 = x0, y1 = y0;
        for (const Vertex& v : call.vertices) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        area = outward({x0, y0, x1 - x0, y1 - y0});
        break;
    }
    }
    return PixelArea::Intersect(area, clipPixels);
}

PixelArea Renderer::OpaqueAreaOf(const RecordedDraw& call) const {
    if (Pixel::From(call.color).a != 255) return {};
    if (call.kind == RecordedDraw::Kind::Fill) {
        return PixelArea::Intersect(FillArea(call.rect), clipPixels);
    }
    if (call.kind != RecordedDraw::Kind::Copy) return {};
    // A 1:1 copy on our own path (the caller checked): where its picture is opaque, it replaces.
    const Texture& t = *call.texture;
    const PixelArea from = call.source ? PixelArea{PixelOf(call.source->x), PixelOf(call.source->y),
                                                   PixelSizeOf(call.source->w), PixelSizeOf(call.source->h)}
                                       : PixelArea{0, 0, t.Width(), t.Height()};
    const Texture::Area& inner = t.OpaqueInterior();
    const PixelArea solid = t.Opaque() ? from : PixelArea::Intersect(from, {inner.x, inner.y, inner.w, inner.h});
    const int dx = PixelOf(call.rect.x) - from.x, dy = PixelOf(call.rect.y) - from.y;
    return PixelArea::Intersect({solid.x + dx, solid.y + dy, solid.w, solid.h}, clipPixels);
}

bool Renderer::Hold(RecordedDraw call) {
    bool exact = false;
    const PixelArea bounds = BoundsOf(call, &exact);
    frameCalls.push_back({call.Signature(), bounds, exact, exact ? OpaqueAreaOf(call) : PixelArea{}});
    if (!holding) return false;
    // Counted as made; drawing it later counts nothing again.
    ++stats.drawCalls;
    stats.triangles += call.kind != RecordedDraw::Kind::Triangles ? 2
                       : static_cast<int>((call.indices.empty() ? call.vertices.size() : call.indices.size()) / 3);
    held.push_back(std::move(call));
    return true;
}

namespace {

PixelArea Union(const PixelArea& a, const PixelArea& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool Inside(const PixelArea& inner, const PixelArea& outer) { return PixelArea::Intersect(inner, outer) == inner; }

}  // namespace

std::optional<PixelArea> Renderer::Damage() const {
    // Pixels outside it meet the same calls in the same order as in the last frame, whose
    // picture the frame still holds: they are right already.
    if (!previousComplete || !pendingClear || !(previousClear == *pendingClear)) return std::nullopt;
    PixelArea damage;
    const std::size_t n = std::max(frameCalls.size(), previousCalls.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool inThis = i < frameCalls.size(), inLast = i < previousCalls.size();
        if (inThis && inLast && frameCalls[i].signature == previousCalls[i].signature) continue;
        if (inThis) damage = Union(damage, frameCalls[i].bounds);
        if (inLast) damage = Union(damage, previousCalls[i].bounds);
    }
    // A call that does not draw alike under a tighter clip is redrawn whole.
    for (bool grown = true; grown && !damage.Empty();) {
        grown = false;
        for (const DrawnCall& c : frameCalls) {
            if (c.exact || PixelArea::Intersect(c.bounds, damage).Empty() || Inside(c.bounds, damage)) continue;
            damage = Union(damage, c.bounds);
            grown = true;
        }
    }
    // Mostly new: drawing it all costs no more.
    const PixelArea whole = cpuTarget->Whole();
    if (static_cast<long long>(damage.w) * damage.h * 2 > static_cast<long long>(whole.w) * whole.h) return std::nullopt;
    return damage;
}

void Renderer::DrawHeld() {
    if (!holding) return;
    holding = false;
    std::vector<RecordedDraw> calls = std::move(held);
    held.clear();
    const std::optional<PixelArea> damage = Damage();
    const std::vector<RectF> clipsNow = clips;
    const Stats counted = stats;
    drawingHeld = true;
    // The last big opaque picture or fill of the frame (a dialog's panel) hides whatever the
    // calls before it draw there: those that draw alike under a tighter clip are cut around it.
    const PixelArea whole = cpuTarget->Whole();
    const long long worthCutting = static_cast<long long>(whole.w) * whole.h / 8;  // pixels
    std::size_t hider = calls.size();
    for (std::size_t i = calls.size(); i-- > 1;) {
        const PixelArea& o = frameCalls[i].opaque;
        if (static_cast<long long>(o.w) * o.h > worthCutting) {
            hider = i;
            break;
        }
    }
    std::vector<PixelArea> aroundHider;
    if (hider < calls.size()) {
        const PixelArea& o = frameCalls[hider].opaque;
        aroundHider = {{0, 0, whole.w, o.y}, {0, o.y + o.h, whole.w, whole.h - o.y - o.h}, {0, o.y, o.x, o.h},
                       {o.x + o.w, o.y, whole.w - o.x - o.w, o.h}};
    }
    const PixelArea region = damage ? *damage : whole;
    // Draws a call cut to area (whole pixels), its own clip as first applied kept.
    auto drawCut = [&](const RecordedDraw& call, const PixelArea& area) {
        const PixelArea cut = PixelArea::Intersect(ClipPixelsOf(call.clip), area);
        clips.assign(1, RectF{static_cast<float>(cut.x), static_cast<float>(cut.y), static_cast<float>(cut.w),
                              static_cast<float>(cut.h)});
        SetClipPixels(cut);
        Replay(call);
    };
    if (damage) {
        // Only the damaged part is drawn again: the clear there, and every call that reaches it.
        BeforeCpuDraw();
        const SDL_Color c = ToSdl(*pendingClear);
        pendingClear.reset();
        if (!damage->Empty()) cpuTarget->Fill(*damage, *damage, Pixel{c.r, c.g, c.b, 255});
    }
    for (std::size_t i = 0; i < calls.size() && !region.Empty(); ++i) {
        const PixelArea reach = PixelArea::Intersect(frameCalls[i].bounds, region);
        if (reach.Empty()) continue;
        const RecordedDraw& call = calls[i];
        if (hider < calls.size() && i < hider && frameCalls[i].exact) {
            for (const PixelArea& part : aroundHider) {
                const PixelArea p = PixelArea::Intersect(part, reach);
                if (!p.Empty()) drawCut(call, p);
            }
        } else if (damage) {
            drawCut(call, *damage);
        } else {
            clips.clear();
            if (call.clip) clips.push_back(*call.clip);
            ApplyClip();
            Replay(call);
        }
    }
    drawingHeld = false;
    stats = counted;
    clips = clipsNow;
    ApplyClip();
}

void Renderer::Replay(const RecordedDraw& call) {
    switch (call.kind) {
    case RecordedDraw::Kind::Fill: FillRect(call.rect, call.color); break;
    case RecordedDraw::Kind::Copy: DrawTexture(*call.texture, call.rect, call.color, call.source); break;
    case RecordedDraw::Kind::Triangles: DrawGeometry(call.vertices, call.indices, call.texture.get()); break;
    }
}

void Renderer::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture) {
    if (vertices.empty()) {
        return;
    }
    if (cpuTarget && !drawingHeld) {
        RecordedDraw call;
        call.kind = RecordedDraw::Kind::Triangles;
        call.vertices.assign(vertices.begin(), vertices.end());
        call.indices.assign(indices.begin(), indices.end());
        if (texture != nullptr) call.texture = texture->shared_from_this();
        call.clip = CurrentClip();
        if (Hold(std::move(call))) return;
    }
    BeforeDraw({}, false);
    thread_local std::vector<SDL_Vertex> converted;
    converted.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        converted[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* t = nullptr;
    if (texture != nullptr && texture->Valid()) {
        t = static_cast<SDL_Texture*>(PlatformTexture(*texture));
        if (t == nullptr) return;
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_RenderGeometry(Sdl(native), t, converted.data(), static_cast<int>(converted.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

void Renderer::PushClip(const RectF& rect) {
    clips.push_back(clips.empty() ? rect : RectF::Intersect(clips.back(), rect));
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips.empty()) {
        clips.pop_back();
    }
    ApplyClip();
}

PixelArea Renderer::ClipPixelsOf(const std::optional<RectF>& clip) const {
    if (!clip) return {0, 0, canvasWidth, canvasHeight};
    if (clip->Empty()) return {};
    return {PixelOf(clip->x), PixelOf(clip->y), std::max(1, PixelSizeOf(clip->w + 0.5f)),
            std::max(1, PixelSizeOf(clip->h + 0.5f))};
}

void Renderer::ApplyClip() {
    if (clips.empty()) {
        SDL_RenderSetClipRect(Sdl(native), nullptr);
        clipPixels = {0, 0, canvasWidth, canvasHeight};
        return;
    }
    SetClipPixels(ClipPixelsOf(clips.back()));
}

void Renderer::SetClipPixels(const PixelArea& area) {
    // An empty clip must still clip everything: SDL treats a zero-size rectangle as "none".
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    const SDL_Rect offCanvas{-2, -2, 1, 1};
    SDL_RenderSetClipRect(Sdl(native), area.Empty() ? &offCanvas : &r);
    clipPixels = area;
}

void* Renderer::UploadTexture(const PixelBuffer& pixels) {
    SDL_Texture* t = SDL_CreateTexture(Sdl(native), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.Width(),
                                       pixels.Height());
    if (t == nullptr) {
        Log::Error("render", "texture of " + std::to_string(pixels.Width()) + "x" + std::to_string(pixels.Height()) +
                                 " could not be made: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.Data(), pixels.Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void* Renderer::PlatformTexture(const Texture& texture) {
    if (texture.native == nullptr && !texture.cpuPixels.Empty()) texture.native = UploadTexture(texture.cpuPixels);
    return texture.native;
}

std::shared_ptr<Texture> Renderer::CreateTexture(const PixelBuffer& pixels) {
    if (cpuTarget) return CreateTexture(PixelBuffer(pixels));
    if (pixels.Empty()) return nullptr;
    void* t = UploadTexture(pixels);
    if (t == nullptr) return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture(t, pixels.Width(), pixels.Height(), alive));
    texture->opaque = std::all_of(pixels.Data(), pixels.Data() + static_cast<std::size_t>(pixels.Width()) * pixels.Height(),
                                  [](const Pixel& p) { return p.a == 255; });
    if (!texture->opaque) texture->opaqueInterior = FindOpaqueInterior(pixels);
    return texture;
}

std::shared_ptr<Texture> Renderer::CreateTexture(PixelBuffer&& pixels) {
    if (!cpuTarget) return CreateTexture(static_cast<const PixelBuffer&>(pixels));
    if (pixels.Empty()) return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture(nullptr, pixels.Width(), pixels.Height(), alive));
    texture->opaque = std::all_of(pixels.Data(), pixels.Data() + static_cast<std::size_t>(pixels.Width()) * pixels.Height(),
                                  [](const Pixel& p) { return p.a == 255; });
    if (!texture->opaque) texture->opaqueInterior = FindOpaqueInterior(pixels);
    texture->cpuPixels = std::move(pixels);
    return texture;
}

std::shared_ptr<Texture> Renderer::CreateStreamingTexture(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(Sdl(native), streamingFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (t == nullptr) {
        Log::Error("render", "streaming texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                 " could not be made: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto texture = std::shared_ptr<Texture>(new Texture(t, width, height, alive));
    // DrawTexture chooses the blend mode from this flag: without it, an opaque frame would be
    // alpha-blended pixel by pixel on every copy.
    texture->opaque = opaque;
    texture->layout = LayoutOf(streamingFormat);
    return texture;
}

bool Renderer::UpdateTexture(Texture& texture, const PixelBuffer& pixels) {
    if (!texture.Valid() || pixels.Width() != texture.Width() || pixels.Height() != texture.Height()) {
        return false;
    }
    DrawHeld();  // a held call may show the old pixels
    ++texture.version;
    SDL_Texture* t = static_cast<SDL_Texture*>(texture.native);
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0) return false;
    if (format == SDL_PIXELFORMAT_RGBA32) return SDL_UpdateTexture(t, nullptr, pixels.Data(), pixels.Width() * 4) == 0;
    // A texture in the screen's byte order: converted on the way in.
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &out, &pitch) != 0) return false;
    const bool converted = SDL_ConvertPixels(pixels.Width(), pixels.Height(), SDL_PIXELFORMAT_RGBA32, pixels.Data(),
                                             pixels.Width() * 4, format, out, pitch) == 0;
    SDL_UnlockTexture(t);
    return converted;
}

Pixel* Renderer::LockTexture(Texture& texture, int* pitchPixels) {
    if (!texture.Valid()) return nullptr;
    DrawHeld();  // a held call may show the old pixels
    ++texture.version;
    void* pixels = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(static_cast<SDL_Texture*>(texture.native), nullptr, &pixels, &pitchBytes) != 0) return nullptr;
    if (pitchBytes % static_cast<int>(sizeof(Pixel)) != 0) {
        SDL_UnlockTexture(static_cast<SDL_Texture*>(texture.native));
        return nullptr;
    }
    *pitchPixels = pitchBytes / static_cast<int>(sizeof(Pixel));
    return static_cast<Pixel*>(pixels);
}

void Renderer::UnlockTexture(Texture& texture) {
    if (texture.Valid()) SDL_UnlockTexture(static_cast<SDL_Texture*>(texture.native));
}

Pixel* Renderer::FramePixels(const PixelArea& area, int* pitchPixels) {
    if (!cpuTarget || area.Empty() || !(PixelArea::Intersect(area, cpuTarget->Whole()) == area) || !clips.empty())
        return nullptr;
    DrawHeld();  // what came before goes under it, in order
    const RectF covered{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                        static_cast<float>(area.h)};
    BeforeDraw(covered, true);
    BeforeCpuDraw();
    // Never the same picture as the last frame's: the frame-to-frame comparison redraws it.
    constexpr std::uint64_t IN_PLACE = 0x9E3779B97F4A7C15ull;
    frameCalls.push_back({IN_PLACE ^ ++framePictures, area, true, area});
    ++stats.drawCalls;
    *pitchPixels = cpuTarget->PitchPixels();
    return cpuTarget->At(area.x, area.y);
}

PixelBuffer Renderer::ReadPixels() {
    DrawHeld();
    DoPendingClear();
    // SDL reads the viewport: the whole canvas, in output pixels (a scaled window reads at
    // the window's resolution, letterbox bars excluded).
    SDL_Rect viewport;
    SDL_RenderGetViewport(Sdl(native), &viewport);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(Sdl(native), &sx, &sy);
    const int w = static_cast<int>(viewport.w * sx + 0.5f);
    const int h = static_cast<int>(viewport.h * sy + 0.5f);
    if (w <= 0 || h <= 0) {
        return {};
    }
    PixelBuffer out(w, h);
    if (SDL_RenderReadPixels(Sdl(native), nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), w * 4) != 0) {
        return {};
    }
    return out;
}

}  // namespace engine
