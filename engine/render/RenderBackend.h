#pragma once
// RenderBackend: the platform's renderer as the Renderer uses it, in our own types. It draws
// what the Renderer does not blend itself (everything in a window; stretched copies and
// triangles offscreen), keeps the platform's copies of textures, named by the texture's serial
// number, and reads the picture back. The Renderer decides what to draw and where; a backend
// only carries it out, in the order asked.
//
// Made by the Display for the platform renderer it opened (SdlRenderBackend) and shared by the
// Renderer and its textures: a texture asks it to free its platform copy, and once the Renderer
// is gone, the backend goes with it and the textures free nothing.

#include "engine/render/PixelBuffer.h"
#include "engine/render/PixelLayout.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/RectF.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The platform draws on the CPU (offscreen, or a window without a GPU).
    virtual bool Software() const = 0;
    // The byte order streaming textures are made in (the screen's own where it can be).
    virtual PixelLayout StreamingLayout() const = 0;

    // Later draws reach only the pixels inside area (an empty area: none); nothing: all of them.
    virtual void SetClip(const std::optional<PixelArea>& area) = 0;
    // Paints the whole target, letterbox included, whatever the clip.
    virtual void Clear(Pixel colour) = 0;
    // Draws whatever the platform still holds queued, before we write the pixels ourselves.
    virtual void Flush() = 0;
    // Fills the rectangle (canvas units), blended unless the colour is opaque.
    virtual void FillRect(const RectF& rect, Pixel colour) = 0;
    // Copies the texture (or its source region, whole pixels) stretched over dst, its channels
    // multiplied by tint; blend false replaces what is there.
    virtual void Copy(std::uint64_t texture, const std::optional<PixelArea>& source, const RectF& dst, Pixel tint,
                      bool blend) = 0;
    // Triangles, every three indices (or vertices) one, textured when texture is not 0.
    virtual void Geometry(std::uint64_t texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;

    // Textures, named by Texture::Serial(). A picture whose pixels do not change; false when
    // the platform cannot make it.
    virtual bool MakeTexture(std::uint64_t texture, const PixelBuffer& pixels) = 0;
    // A texture whose pixels are replaced often, in StreamingLayout() order; opaque ones copy
    // without blending.
    virtual bool MakeStreamingTexture(std::uint64_t texture, int width, int height, bool opaque) = 0;
    virtual bool HasTexture(std::uint64_t texture) const = 0;
    virtual void FreeTexture(std::uint64_t texture) = 0;
    // Replaces a streaming texture's pixels (R, G, B, A, converted to its order).
    virtual bool UpdateTexture(std::uint64_t texture, const PixelBuffer& pixels) = 0;
    // A streaming texture's memory for writing, rows *pitchPixels apart; null when it cannot be
    // locked.
    virtual Pixel* LockTexture(std::uint64_t texture, int* pitchPixels) = 0;
    virtual void UnlockTexture(std::uint64_t texture) = 0;

    // The picture as drawn so far, R, G, B, A, at the output's resolution; empty on failure.
    virtual PixelBuffer ReadPixels() = 0;
};

}  // namespace engine
