#pragma once
// A picture loaded by resource path ("Images/UI/icon_star_on"), shared by every widget that
// shows it. Load() reads only the picture's size from its file; the pixels are decoded when
// the picture is first drawn (a story page stays on disk until the story is shown). A path
// with no picture gets a magenta-and-black checker (impossible to miss on screen) and one
// log line.
//
// Kept once: drawn, a sprite's pixels go into the texture of the renderer that draws it
// (on the GPU path they are uploaded and let go, on the CPU path the texture keeps them as
// the copy it blends from), and the sprite keeps no copy of its own. The cache holds every
// sprite for the process until a scene change lets go of those nothing holds any more.

#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite {
public:
    // The cached sprite for a path (never null).
    static std::shared_ptr<const Sprite> Load(std::string_view resourcePath);
    // Drops the cache (tests; a renderer change needs nothing: textures follow renderers).
    static void ClearCache();
    // Drops the cached sprites no widget holds (run at each scene change).
    static void ReleaseUnused();
    // How many sprites the cache holds, and how many of them hold decoded pixels or a texture
    // (for tests and benchmarks).
    static int CachedCount();
    // The cached sprite for a path, or null when the cache holds none (nothing is loaded).
    static std::shared_ptr<const Sprite> Cached(std::string_view resourcePath);
    static int DecodedCount();
    // Paths asked for that had no picture, each once, in order.
    static const std::vector<std::string>& MissingPaths();
    // Frames the UI has painted so far: the clock by which pictures not drawn for a while are
    // let go (a fast run, which paints little, lets go of little).
    static std::uint64_t PaintedFrames();
    // Counts a painted frame (the UI's draw pass, once a frame). About once a second it lets
    // go of the decoded pixels of file pictures nothing asked for in IDLE_FRAMES painted
    // frames and no widget's look still holds: a hidden countdown, a closed dialog's icons.
    // Shown again, they are decoded anew, the same pixels.
    static void EndPaintedFrame();
    static constexpr std::uint64_t IDLE_FRAMES = 600;  // 10 s at 60 frames a second
    static constexpr std::uint64_t IDLE_SWEEP_FRAMES = 60;

    // A sprite made from pixels in memory (generated at run time).
    Sprite(std::string path, PixelBuffer pixels, bool missing);

    const std::string& Path() const { return path; }
    // True for a placeholder; a picture whose file turns out unreadable when first decoded
    // becomes one then.
    bool IsMissing() const { return missing; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The pixels, decoded from the file when not in memory (the sprite keeps them from then on).
    // Where the renderer blends on the CPU and the picture was drawn, they are the texture's
    // own copy: nothing is decoded twice.
    const PixelBuffer& Pixels() const;
    // The texture for this renderer, made on first use.
    const Texture* TextureFor(Renderer& renderer) const;
    // The same texture, shared: a widget that shows the picture at its own pixel size keeps
    // this as its look instead of painting a copy.
    std::shared_ptr<Texture> SharedTextureFor(Renderer& renderer) const;
    // Lets go of the decoded pixels and the texture of a picture from a file (it is decoded
    // again when next drawn); a picture made in memory keeps them, having nothing to reload.
    void ReleasePixels() const;
    // Holds decoded pixels or a texture.
    bool Decoded() const { return pixels.has_value() || texture != nullptr; }
    // Holds pixels of its own besides a texture's (tests: a drawn picture from a file keeps none).
    bool KeepsPixels() const { return pixels.has_value(); }

private:
    struct FromFile {};
    Sprite(FromFile, std::string path, std::filesystem::path file, int width, int height);
    // Decodes the file (a placeholder when that fails, logged and listed as missing).
    PixelBuffer Decode() const;

    std::string path;
    std::filesystem::path file;  // empty for pictures made in memory
    int width = 0;               // pixels
    int height = 0;              // pixels
    // The sprite's pixels are decoded on demand and handed to the texture; both are caches of
    // the same picture, so filling them changes nothing a caller can see.
    mutable bool missing;
    mutable std::optional<PixelBuffer> pixels;
    mutable std::shared_ptr<Texture> texture;
    mutable std::uint64_t textureRenderer = 0;
    mutable std::uint64_t lastUsedFrame = 0;  // PaintedFrames() when last drawn or read
};

}  // namespace engine
