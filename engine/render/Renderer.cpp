#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstring>

namespace engine {

namespace {

SDL_Renderer* Sdl(void* native) { return static_cast<SDL_Renderer*>(native); }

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

}  // namespace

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
    pendingClear = color;
    if (!canvasIsWholeTarget) DoPendingClear();
}

void Renderer::Finish() {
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
    if (rect.Empty() || color.a <= 0.0f) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    BeforeDraw(rect, c.a == 255);
    if (cpuTarget) {
        // Whole pixels as the platform takes them: the corner cut to whole units, the size too
        // but never below one.
        const PixelArea area{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(1, static_cast<int>(rect.w)),
                             std::max(1, static_cast<int>(rect.h))};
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
    if (!texture.Valid() || dst.Empty() || tint.a <= 0.0f) {
        return;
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
        SDL_Texture* t = static_cast<SDL_Texture*>(texture.native);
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
    SDL_Texture* t = static_cast<SDL_Texture*>(texture.native);
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    // An opaque picture drawn at full alpha replaces what lies below: no blending needed,
    // which the software renderer copies several times faster.
    SDL_SetTextureBlendMode(t, texture.Opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    if (src) {
        const SDL_Rect s{static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w),
                         static_cast<int>(src->h)};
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
    const PixelArea from = src ? PixelArea::Intersect(whole, {static_cast<int>(src->x), static_cast<int>(src->y),
                                                              static_cast<int>(src->w), static_cast<int>(src->h)})
                               : whole;
    // Whole pixels as the platform takes them; anything but a 1:1 copy is stretched there.
    const PixelArea to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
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

void Renderer::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture) {
    if (vertices.empty()) {
        return;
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
        t = static_cast<SDL_Texture*>(texture->native);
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

void Renderer::ApplyClip() {
    if (clips.empty()) {
        SDL_RenderSetClipRect(Sdl(native), nullptr);
        clipPixels = {0, 0, canvasWidth, canvasHeight};
        return;
    }
    const RectF& c = clips.back();
    // An empty clip must still clip everything: SDL treats a zero-size rectangle as "none".
    const SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), std::max(1, static_cast<int>(c.w + 0.5f)),
                     std::max(1, static_cast<int>(c.h + 0.5f))};
    const SDL_Rect offCanvas{-2, -2, 1, 1};
    SDL_RenderSetClipRect(Sdl(native), c.Empty() ? &offCanvas : &r);
    clipPixels = c.Empty() ? PixelArea{} : PixelArea{r.x, r.y, r.w, r.h};
}

std::shared_ptr<Texture> Renderer::CreateTexture(const PixelBuffer& pixels) {
    if (pixels.Empty()) {
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(Sdl(native), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.Width(),
                                       pixels.Height());
    if (t == nullptr) {
        SDL_Log("texture of %dx%d could not be made: %s", pixels.Width(), pixels.Height(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.Data(), pixels.Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto texture = std::shared_ptr<Texture>(new Texture(t, pixels.Width(), pixels.Height(), alive));
    texture->opaque = std::all_of(pixels.Data(), pixels.Data() + static_cast<std::size_t>(pixels.Width()) * pixels.Height(),
                                  [](const Pixel& p) { return p.a == 255; });
    if (!texture->opaque) texture->opaqueInterior = FindOpaqueInterior(pixels);
    if (cpuTarget) texture->cpuPixels = pixels;
    return texture;
}

std::shared_ptr<Texture> Renderer::CreateStreamingTexture(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(Sdl(native), streamingFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (t == nullptr) {
        SDL_Log("streaming texture of %dx%d could not be made: %s", width, height, SDL_GetError());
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

PixelBuffer Renderer::ReadPixels() const {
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
