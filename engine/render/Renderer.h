#pragma once
// The one drawing surface of a frame: the UI canvas of a fixed logical size (canvas units)
// that the platform scales to the window, or an offscreen picture in headless runs. Owned
// by the Display; everything that draws (widgets, the chase view, the fader) receives it
// during the draw phase and never keeps it. Everything is alpha-blended.
//
// A clear is held back until something draws that it shows under: a frame that starts with
// an opaque picture or fill over the whole canvas (a screen's background) never pays for
// clearing what it covers at once. Reading the pixels or Finish does a pending clear.
//
// Triangles (DrawGeometry) are drawn in the order given: callers that draw 3D sort back to
// front themselves.
//
// Blending on the CPU, a frame's calls are held back from its Clear until the frame is read,
// shown or a texture's pixels change, and are then compared with the last frame's, call for
// call: where they all match, the picture the last frame left is already right, and only
// the rectangle around the calls that changed (a pulsing arrow under a dialog's dimmer) is
// cleared and drawn again, each call clipped to it; what the frame's last big opaque picture
// (a dialog's panel) hides is not drawn at all. A still menu under a dialog then costs next
// to nothing, and every frame still shows exactly what its calls draw.

#include "engine/math/Color.h"
#include "engine/render/FrameDifference.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/RecordedDraw.h"
#include "engine/render/RectF.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Renderer {
public:
    // Draws through a platform's backend (the Display makes it for the renderer it opened).
    // canvasIsWholeTarget: the canvas is all there is to see (an offscreen picture). In a
    // window the clear also paints the letterbox bars around the canvas, so it is always done.
    // cpuTarget: the memory the platform renderer draws into, R, G, B, A, canvas size, when
    // we may draw there ourselves: then rectangles and whole-pixel copies are blended on the
    // CPU here (see PixelTarget) and only what is stretched or triangles go to the platform.
    Renderer(std::shared_ptr<RenderBackend> backend, int canvasWidth, int canvasHeight,
             bool canvasIsWholeTarget = false, std::optional<PixelTarget> cpuTarget = std::nullopt);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Vector2 CanvasSize() const { return {static_cast<float>(canvasWidth), static_cast<float>(canvasHeight)}; }
    // A number that tells renderers apart (texture caches keyed per renderer).
    std::uint64_t Id() const { return id; }
    // Pixels are blended on the CPU (offscreen, or a window without a GPU): tinted and
    // see-through copies cost many times a plain one there, while a GPU does them for free.
    bool Software() const { return backend->Software(); }
    // Rectangles and 1:1 copies are blended by our own CPU code: a translucent fill or a
    // tinted copy then costs about what a plain copy does.
    bool CpuBlending() const { return cpuTarget.has_value(); }

    void Clear(const Color& color);
    // Ends the frame's drawing (before it is shown): a clear nothing drew over is done now.
    void Finish();
    void FillRect(const RectF& rect, const Color& color);
    // Draws the texture (or its src region, in pixels) stretched over dst, multiplied by tint.
    void DrawTexture(const Texture& texture, const RectF& dst, const Color& tint = Color::White(),
                     const std::optional<RectF>& src = std::nullopt);
    // Triangles: every three indices (or every three vertices when indices is empty) make one.
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices = {},
                      const Texture* texture = nullptr);

    // Clipping nests: each pushed rectangle is intersected with the one around it.
    void PushClip(const RectF& rect);
    void PopClip();

    // A picture's texture. Blending on the CPU, the texture keeps the pixels it is copied
    // from (the overload taking them keeps those very pixels, no copy) and the platform's copy
    // is made only when a stretched copy or a triangle first needs it; on the GPU path the
    // pixels are uploaded and not kept.
    std::shared_ptr<Texture> CreateTexture(const PixelBuffer& pixels);
    std::shared_ptr<Texture> CreateTexture(PixelBuffer&& pixels);
    // A texture whose pixels are replaced every frame (a picture drawn on the CPU, such as the
    // chase view's world). An opaque one is copied without blending, which is the fast path.
    // It is made in the screen's own pixel format when that is a 32-bit RGB one the renderer
    // takes (its Layout() tells the byte order), so the copy needs no conversion.
    std::shared_ptr<Texture> CreateStreamingTexture(int width, int height, bool opaque);
    // Replaces a streaming texture's pixels (converted to its byte order where that differs);
    // false when the sizes differ or the upload fails.
    bool UpdateTexture(Texture& texture, const PixelBuffer& pixels);
    // Opens a streaming texture's pixels for writing in place, saving the copy of an upload:
    // the start of its rows and the row pitch in pixels, or null (nothing locked) when it
    // cannot be locked. The contents are undefined until written; UnlockTexture ends it.
    Pixel* LockTexture(Texture& texture, int* pitchPixels);
    void UnlockTexture(Texture& texture);
    // Blending on the CPU: the frame's own memory (R, G, B, A, rows *pitchPixels apart) at the
    // top-left corner of area, for a picture drawn there in place that covers all of area
    // opaquely (the chase view's world), instead of drawn aside and copied. What the frame's
    // calls drew before is drawn first; the clear is dropped where area is the whole canvas.
    // Counts as one call whose pixels change every frame. Null when the frame is not ours to
    // write (the platform blends) or area is not inside the canvas: draw aside then.
    Pixel* FramePixels(const PixelArea& area, int* pitchPixels);

    // Covers ahead. Before anything of the frame is drawn where it lands: the caller will copy
    // this texture 1:1 and untinted with its top-left corner at (x, y), inside clip, later
    // this frame. Its opaque cover (Texture::OpaqueCover) on the canvas joins CoveredAhead(),
    // so that whoever draws under it in place (the chase view) may leave those pixels alone.
    // Only where we blend on the CPU, where the copy is exact; elsewhere it does nothing. The
    // promise is checked: a frame whose promised copy never came is logged and counted, as
    // the pixels under it then show last frame's picture.
    void PromiseOpaqueCopy(const Texture& texture, int x, int y, const std::optional<RectF>& clip);
    const std::vector<PixelArea>& CoveredAhead() const { return coveredAhead; }
    // Off: promises are not taken and everything is painted whole (to compare); on by default.
    void TakePromises(bool take) { takePromises = take; }
    // Promised copies that never came, since the renderer was made.
    int BrokenPromises() const { return brokenPromises; }

    // The canvas as drawn so far this frame (headless: exactly canvas size).
    PixelBuffer ReadPixels();

    // Counters of the current frame, for benchmarks and tests; reset by ResetStats.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        long long coveredAhead = 0;  // canvas pixels promised covered, so not painted under
    };
    const Stats& FrameStats() const { return stats; }
    void ResetStats() { stats = {}; }

private:
    void ApplyClip();
    // Makes the backend's copy of a picture from its kept pixels when it has none yet; false
    // when there is none and it cannot be made.
    bool EnsurePlatformTexture(const Texture& texture);
    bool UploadTexture(const Texture& texture, const PixelBuffer& pixels);
    // The clip in whole pixels as the platform applies it (the canvas without one).
    PixelArea ClipPixelsOf(const std::optional<RectF>& clip) const;
    void SetClipPixels(const PixelArea& area);
    // Our own drawing goes straight into the frame: what the platform still holds queued is
    // drawn first, so that the order stays the order of the calls.
    void BeforeCpuDraw();
    bool CpuCopy(const Texture& texture, const RectF& dst, const Color& tint, const std::optional<RectF>& src);
    // Redrawing only what changed (see the top): Hold notes the call and is true when it is
    // held back instead of drawn now; DrawHeld draws what is held, only where the frame
    // differs from the last one when it can tell, and stops holding for this frame.
    bool Hold(RecordedDraw call);
    DrawFootprint FootprintOf(const RecordedDraw& call) const;
    PixelArea BoundsOf(const RecordedDraw& call, bool* exact) const;
    PixelArea OpaqueAreaOf(const RecordedDraw& call) const;
    void DrawHeld();
    void Replay(const RecordedDraw& call);
    std::optional<RectF> CurrentClip() const;
    // Does the held-back clear unless this draw, opaque over the whole canvas, hides it.
    void BeforeDraw(const RectF& covered, bool opaque);
    void DoPendingClear();
    // Counts and logs the promised copies of the frame that did not come, and forgets them.
    void CheckPromises();
    void Count(int triangles) {
        ++stats.drawCalls;
        stats.triangles += triangles;
    }

    std::shared_ptr<RenderBackend> backend;  // shared with the textures, which free their copies there
    int canvasWidth;
    int canvasHeight;
    std::uint64_t id;
    bool canvasIsWholeTarget;
    std::vector<RectF> clips;
    std::optional<PixelTarget> cpuTarget;
    PixelArea clipPixels;  // the innermost clip as the platform applies it (whole pixels)
    FrameDifference difference;  // this frame's calls against the last one's
    std::vector<RecordedDraw> held;
    bool holding = false;
    bool drawingHeld = false;
    std::optional<Color> pendingClear;
    std::uint64_t framePictures = 0;  // pictures drawn in place so far, for their signatures
    Stats stats;
    struct Promise {
        std::uint64_t texture;  // serial
        int x, y;
        bool kept;
    };
    std::vector<Promise> promises;          // this frame's
    std::vector<PixelArea> coveredAhead;    // what they cover
    int brokenPromises = 0;
    bool takePromises = true;
};

}  // namespace engine
