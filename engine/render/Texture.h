#pragma once
// A picture uploaded to one renderer. Made by Renderer::CreateTexture and shared through
// std::shared_ptr by whoever draws it (sprite caches, the text cache). The platform's copy
// lives in the renderer's backend under the texture's serial number and is freed with the
// texture. A texture may outlive its renderer safely: it then frees nothing and draws nothing.

#include "engine/render/PixelBuffer.h"
#include "engine/render/PixelLayout.h"
#include "engine/render/PixelTarget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Renderer;
class RenderBackend;

class Texture : public std::enable_shared_from_this<Texture> {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }   // pixels
    int Height() const { return height; }  // pixels
    // True while the renderer that made it is alive.
    bool Valid() const { return !backend.expired(); }
    // Every pixel fully opaque: drawn untinted-alpha, it needs no blending.
    bool Opaque() const { return opaque; }
    // A fully opaque rectangle inside a large picture with soft edges (a panel, a button),
    // in texture pixels; empty when there is none worth splitting off. Copied 1:1 at full
    // alpha, that part is drawn without blending and only the edges are blended.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
        bool Empty() const { return w <= 0 || h <= 0; }
    };
    const Area& OpaqueInterior() const { return opaqueInterior; }
    // Rectangles of opaque pixels, apart from each other, that together hold most of a
    // picture's opaque part (all of it when the picture is opaque; bands of rows following
    // a rounded shape otherwise), in texture pixels; only big enough ones are listed. What a
    // 1:1 untinted copy of it surely covers.
    const std::vector<Area>& OpaqueCover() const { return opaqueCover; }
    // The byte order of its pixels in memory while locked (streaming textures are made in
    // the screen's own order where that is a 32-bit RGB one; every other texture is R, G, B, A).
    PixelLayout Layout() const { return layout; }
    // A number no other texture of this run has, and how often its pixels were replaced:
    // together they say whether two draws showed the same picture.
    std::uint64_t Serial() const { return serial; }
    // The pixels kept where the renderer blends on the CPU (empty otherwise): a picture's
    // one copy there, readable by whoever made it.
    const PixelBuffer& CpuPixels() const { return cpuPixels; }
    std::uint64_t Version() const { return version; }

private:
    friend class Renderer;
    Texture(int width_, int height_, std::weak_ptr<RenderBackend> backend);

    int width;
    int height;
    bool opaque = false;
    Area opaqueInterior;
    std::vector<Area> opaqueCover;
    AlphaRuns alphaRuns;  // of cpuPixels, for blended copies (empty for opaque pictures)
    PixelLayout layout;
    std::uint64_t serial;
    std::uint64_t version = 0;
    // The pixels, kept where the renderer blends on the CPU itself (empty otherwise, and for
    // streaming textures, which the platform copies as fast as we would). The platform's copy
    // is then made from them only when the platform first draws the picture (stretched or on
    // triangles): until then, one copy.
    PixelBuffer cpuPixels;
    std::weak_ptr<RenderBackend> backend;  // holds the platform's copy, named by serial
};

}  // namespace engine
