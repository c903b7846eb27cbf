#pragma once
// FrameRasterizer: the chase view's own frame buffer. The world is filled here on the CPU,
// triangle by triangle (colours interpolated across each face, a depth buffer of 1/depth so
// that near faces hide far ones whatever order they come in), and the finished picture goes
// to the renderer in one upload and one copy. Filling spans ourselves is many times faster
// than handing thousands of small triangles to the platform's software rasteriser, and the
// depth buffer settles coplanar pieces (windows on walls, doors, lamp heads on their arms)
// that a painter's sort by average depth gets wrong. Pixels are written as whole words in the
// byte order of the picture drawn into (the screen's own, when that is the renderer's
// texture), so the copy to the screen is a plain block copy.
//
// Owned by whoever draws a world (the world renderer, the thumbnail tool); the buffers and
// the texture are kept from frame to frame and only remade when the size changes.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PixelLayout.h"
#include "engine/render/PixelTarget.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class Renderer;
class Texture;

// One corner of a triangle to fill: frame pixels (+y down), the reciprocal of its view depth
// (1/m; 0 for flat 2D pictures such as the sky) and its colour.
struct RasterVertex {
    float x = 0.0f;
    float y = 0.0f;
    float invDepth = 0.0f;
    Color color;
};

class FrameRasterizer {
public:
    enum class DepthMode {
        Ignore,     // neither tested nor written: backgrounds, the ground, overlays
        Test,       // hidden behind nearer faces, depth kept: see-through billboards, particles
        TestWrite,  // solid faces
    };

    // Remakes the buffers for a new size (pixels, >= 0); the picture is then undefined.
    void Resize(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }

    // Fills the picture with a colour and pushes the depth buffer infinitely far away.
    void Clear(const Color& color);
    void ClearDepth();

    // Fills the pixels whose centres lie inside the triangle (either winding), blending by
    // the interpolated alpha. Pixels outside the frame, or hidden, are skipped; the pixels
    // filled come out exactly as they would with nothing hidden.
    void FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, DepthMode mode);

    // Pixels (frame pixels) that something opaque drawn after the frame will cover this time:
    // triangles and a restored background leave them alone, so they hold anything. DrawOnto
    // sets them from what the renderer was promised (Renderer::CoveredAhead); Present and
    // Resize forget them. Clear, KeepBackground and a frame that paints everything ignore them.
    void SetHidden(std::span<const PixelArea> areas);
    void ClearHidden();
    bool HasHidden() const { return hiddenOn; }
    // While it lives, every pixel is filled, hidden or not (a background about to be kept for
    // later frames, which may hide other pixels, must be whole).
    class PaintEverything {
    public:
        explicit PaintEverything(FrameRasterizer& frame) : frame(frame), was(frame.hiddenOn) { frame.hiddenOn = false; }
        ~PaintEverything() { frame.hiddenOn = was; }
        PaintEverything(const PaintEverything&) = delete;
        PaintEverything& operator=(const PaintEverything&) = delete;

    private:
        FrameRasterizer& frame;
        bool was;
    };

    // The picture, when it was not drawn straight into the renderer's texture (DrawOnto).
    const PixelBuffer& Pixels() const { return colour; }
    // 1/depth at a pixel (0: nothing solid drawn there).
    float InvDepthAt(int x, int y) const { return depth[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)]; }

    // Makes the place the picture will be shown the picture itself until Present, so it is
    // drawn in place instead of copied (call after Resize, before any drawing; the previous
    // contents are undefined, so clear or cover it). An opaque picture whose top-left corner
    // lands on whole canvas pixels goes straight into the renderer's frame when the renderer
    // blends on the CPU (offscreen), with what the interface will cover over it hidden;
    // otherwise into its streaming texture. Without either, the frame falls back to its own
    // picture and an upload.
    void DrawOnto(Renderer& renderer, const Vector2& origin, bool opaque = true);
    // Makes memory the caller holds the picture until DrawIntoOwnPicture, Resize or a
    // Present of a locked texture: width x height pixels, rows pitchPixels (>= width) apart,
    // in the given byte order (DrawOnto hands over a locked texture this way). Present does
    // not read that memory: the caller shows it.
    void DrawInto(Pixel* pixels, int pitchPixels, PixelLayout layout);
    void DrawIntoOwnPicture();
    PixelLayout Layout() const { return layout; }

    // A background kept for later frames (the sky, unchanged while the camera only moves):
    // KeepBackground copies the picture as drawn so far and returns a number naming that
    // copy; RestoreBackground(number) puts it back over the whole picture and is false
    // (nothing drawn) when this frame no longer holds that copy (resized, another byte
    // order, or another copy kept since).
    std::uint64_t KeepBackground();
    bool RestoreBackground(std::uint64_t number);

    // Uploads the picture (or releases the texture drawn in place) and draws it with its
    // top-left corner at origin (canvas units).
    // opaque: the picture covers everything under it and is copied without blending.
    void Present(Renderer& renderer, const Vector2& origin, bool opaque = true);

private:
    bool EnsureTexture(Renderer& renderer, bool opaque);
    // Calls piece(from, to) for the parts of [x0, x1) of row y that are not hidden, left to right.
    template <typename Piece>
    void Visible(int y, int x0, int x1, Piece&& piece) const;

    int width = 0, height = 0;  // pixels
    PixelBuffer colour;  // the own picture, made when first drawn into (not for a frame drawn in place)
    std::vector<float> depth;
    std::shared_ptr<Texture> texture;
    bool textureOpaque = true;
    Pixel* target = nullptr;  // where drawing goes: the own picture or the locked texture
    int targetPitch = 0;      // pixels from one row of target to the next
    PixelLayout layout;       // byte order of target
    bool locked = false;
    bool inFrame = false;  // drawing straight into the renderer's frame
    std::vector<Pixel> background;  // KeepBackground's copy, rows packed, in backgroundLayout
    PixelLayout backgroundLayout;
    std::uint64_t backgroundNumber = 0;  // 0: none kept
    bool hiddenOn = false;
    std::vector<PixelArea> hiddenAreas;              // SetHidden's, inside the frame
    std::vector<int> hiddenRowStart;                 // row y's runs: [start[y], start[y + 1])
    std::vector<std::pair<int, int>> hiddenRuns;     // [x0, x1) per row, sorted, apart
};

}  // namespace engine
