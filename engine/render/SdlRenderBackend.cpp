/*
 * Carries out drawing calls on an SDL_Renderer and holds the SDL textures they use, looked up by a
 * number the caller chooses. SDL keeps colour, tint, blending and clip as state between calls, so
 * the methods set what they depend on or put back what they changed: the renderer's own blend mode
 * is back at BLEND after every fill, and the stored clip is applied again after a clear. Streaming
 * pixels come in whole through an update, or are written in place between a lock and an unlock. A
 * copy or mesh naming an unknown texture draws nothing.
 */
#include "engine/render/SdlRenderBackend.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Streaming textures in the output's own format copy to it as a plain block copy; we write
// any 32-bit order with 8-bit red, green and blue in those places ourselves. Anything else
// (16-bit screens, a renderer that would convert the format anyway) gets R, G, B, A.
std::uint32_t StreamingFormatFor(SDL_Renderer* renderer, std::uint32_t output) {
    // With no format given and no window behind the renderer, output stays 0 and the switch below
    // falls to R, G, B, A.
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
    // The format is used only when the renderer lists it among its own texture formats.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == output) return output;
    return SDL_PIXELFORMAT_RGBA32;
}

SDL_Color ToSdl(const Color& c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

class SdlRenderBackend final : public RenderBackend {
public:
    SdlRenderBackend(SDL_Renderer* renderer_, std::uint32_t outputFormat)
        : renderer(renderer_), streamingFormat(StreamingFormatFor(renderer_, outputFormat)) {
        // This mode governs fills and untextured triangles; textures carry a blend mode of their
        // own.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        // If SDL cannot describe the renderer, it counts as not software.
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    ~SdlRenderBackend() override {
        // Has to run while the SDL renderer still exists: destroying that renderer frees its
        // textures too, and these pointers would then dangle.
        for (auto& [serial, t] : textures) SDL_DestroyTexture(t);
    }

    bool Software() const override { return software; }
    PixelLayout StreamingLayout() const override {
        // The SDL names describe a packed 32-bit value, so on a little-endian machine ARGB8888
        // lies in memory as B, G, R, A.
        return streamingFormat == SDL_PIXELFORMAT_ARGB8888 || streamingFormat == SDL_PIXELFORMAT_XRGB8888
                   ? PixelLayout::Bgra()
                   : PixelLayout::Rgba();
    }

    void SetClip(const std::optional<PixelArea>& area) override {
        clip = area;
        ApplyClip();
    }
    void Clear(Pixel c) override {
        // The clip is lifted so that the whole target is cleared, then set again from the stored
        // value.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer);
        ApplyClip();
    }
    // SDL may queue draws; this runs them now, so that pixels written straight into the target's
    // memory afterwards land on top.
    void Flush() override { SDL_RenderFlush(renderer); }
    void FillRect(const RectF& rect, Pixel c) override {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        // An opaque fill needs no blending; everything else (untextured triangles too) draws
        // with the blending the renderer keeps set.
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(renderer, &r);
        // Put back at once, because Geometry draws untextured triangles without setting a mode
        // itself.
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    void Copy(std::uint64_t texture, const std::optional<PixelArea>& source, const RectF& dst, Pixel tint,
              bool blend) override {
        SDL_Texture* t = Find(texture);
        if (t == nullptr) return;
        // Tint and blend mode stay on the texture between draws, so every copy sets them all;
        // otherwise a red tint from one copy would colour the next. Geometry resets the tint to
        // white for the same reason.
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
        if (source) {
            const SDL_Rect s{source->x, source->y, source->w, source->h};
            SDL_RenderCopyF(renderer, t, &s, &d);
        } else {
            SDL_RenderCopyF(renderer, t, nullptr, &d);
        }
    }
    void Geometry(std::uint64_t texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        // The buffer is a member so that its memory is reused from one mesh to the next.
        converted.resize(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            converted[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
        }
        SDL_Texture* t = nullptr;
        // Number 0 means untextured, where the vertex colours alone are drawn. Any other number
        // must be found, or the whole mesh is dropped rather than drawn plain.
        if (texture != 0) {
            t = Find(texture);
            if (t == nullptr) return;
            // Drawn with the blending its last copy left set.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        }
        // Without indices SDL takes the vertices three at a time, so six vertices make two
        // triangles.
        SDL_RenderGeometry(renderer, t, converted.data(), static_cast<int>(converted.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    }

    bool MakeTexture(std::uint64_t texture, const PixelBuffer& pixels) override {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height());
        if (t == nullptr) {
            Log::Error("render", "texture of " + std::to_string(pixels.Width()) + "x" + std::to_string(pixels.Height()) +
                                     " could not be made: " + SDL_GetError());
            return false;
        }
        // Rows are tightly packed at four bytes a pixel, so a picture 100 pixels wide has a pitch
        // of 400.
        SDL_UpdateTexture(t, nullptr, pixels.Data(), pixels.Width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        Keep(texture, t);
        return true;
    }
    bool MakeStreamingTexture(std::uint64_t texture, int width, int height, bool opaque) override {
        SDL_Texture* t = SDL_CreateTexture(renderer, streamingFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (t == nullptr) {
            Log::Error("render", "streaming texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                     " could not be made: " + SDL_GetError());
            return false;
        }
        // Only the starting mode: each Copy sets its own from its blend argument.
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        Keep(texture, t);
        return true;
    }
    bool HasTexture(std::uint64_t texture) const override { return textures.contains(texture); }
    void FreeTexture(std::uint64_t texture) override {
        // An unknown number is ignored, so a texture that never got a platform copy can be freed
        // too.
        if (auto it = textures.find(texture); it != textures.end()) {
            SDL_DestroyTexture(it->second);
            textures.erase(it);
        }
    }
    // The picture must have the texture's own size, as its width and height alone decide how much
    // is written.
    bool UpdateTexture(std::uint64_t texture, const PixelBuffer& pixels) override {
        SDL_Texture* t = Find(texture);
        if (t == nullptr) return false;
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        if (SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0) return false;
        // On a little-endian machine RGBA32 and ABGR8888 are the same format, so that screen order
        // also takes this direct path.
        if (format == SDL_PIXELFORMAT_RGBA32) return SDL_UpdateTexture(t, nullptr, pixels.Data(), pixels.Width() * 4) == 0;
        // A texture in the screen's byte order: converted on the way in.
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &out, &pitch) != 0) return false;
        // The target pitch is the one SDL returned, which may be wider than the row. The unlock
        // below runs whether or not the conversion succeeds.
        const bool ok = SDL_ConvertPixels(pixels.Width(), pixels.Height(), SDL_PIXELFORMAT_RGBA32, pixels.Data(),
                                          pixels.Width() * 4, format, out, pitch) == 0;
        SDL_UnlockTexture(t);
        return ok;
    }
    Pixel* LockTexture(std::uint64_t texture, int* pitchPixels) override {
        SDL_Texture* t = Find(texture);
        if (t == nullptr) return nullptr;
        void* pixels = nullptr;
        int pitchBytes = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitchBytes) != 0) return nullptr;
        // The caller steps in whole pixels: a pitch of 5120 bytes becomes 1280, while one that
        // four does not divide is refused, with the lock released first so that null means nothing
        // is locked.
        if (pitchBytes % static_cast<int>(sizeof(Pixel)) != 0) {
            SDL_UnlockTexture(t);
            return nullptr;
        }
        *pitchPixels = pitchBytes / static_cast<int>(sizeof(Pixel));
        return static_cast<Pixel*>(pixels);
    }
    void UnlockTexture(std::uint64_t texture) override {
        if (SDL_Texture* t = Find(texture)) SDL_UnlockTexture(t);
    }

    PixelBuffer ReadPixels() override {
        // SDL reads the viewport: the whole canvas, in output pixels (a scaled window reads at
        // the window's resolution, letterbox bars excluded).
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer, &viewport);
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetScale(renderer, &sx, &sy);
        // Adding a half rounds to the nearest pixel: a 1280x720 viewport at scale 1.5 reads as
        // 1920x1080. An empty size or a failed read gives an empty buffer.
        const int w = static_cast<int>(viewport.w * sx + 0.5f);
        const int h = static_cast<int>(viewport.h * sy + 0.5f);
        if (w <= 0 || h <= 0) return {};
        PixelBuffer out(w, h);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), w * 4) != 0) return {};
        return out;
    }

private:
    void ApplyClip() {
        if (!clip) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        // An empty clip must still clip everything: SDL treats a zero-size rectangle as "none".
        const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
        const SDL_Rect offCanvas{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer, clip->Empty() ? &offCanvas : &r);
    }
    SDL_Texture* Find(std::uint64_t texture) const {
        const auto it = textures.find(texture);
        return it != textures.end() ? it->second : nullptr;
    }
    void Keep(std::uint64_t texture, SDL_Texture* t) {
        // The old texture goes first: emplace leaves an existing entry alone, so the new one would
        // be lost and never destroyed.
        FreeTexture(texture);
        textures.emplace(texture, t);
    }

    SDL_Renderer* renderer;  // not owned
    std::uint32_t streamingFormat;
    bool software = false;
    std::optional<PixelArea> clip;
    std::unordered_map<std::uint64_t, SDL_Texture*> textures;
    std::vector<SDL_Vertex> converted;
};

}  // namespace

std::shared_ptr<RenderBackend> MakeSdlRenderBackend(SDL_Renderer* renderer, std::uint32_t outputPixelFormat) {
    return std::make_shared<SdlRenderBackend>(renderer, outputPixelFormat);
}

}  // namespace engine
