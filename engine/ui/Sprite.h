#pragma once
// A picture loaded by resource path ("Images/UI/icon_star_on"), shared by every widget that
// shows it. Loaded once through SDL_image and cached for the process; a path with no picture
// gets a magenta-and-black checker (impossible to miss on screen) and one log line. Its
// texture is made on first draw for the renderer that draws it.

#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite {
public:
    // The cached sprite for a path (never null).
    static std::shared_ptr<const Sprite> Load(std::string_view resourcePath);
    // Drops the cache (tests; a renderer change needs nothing: textures follow renderers).
    static void ClearCache();
    // Paths asked for that had no picture, each once, in order.
    static const std::vector<std::string>& MissingPaths();

    // A sprite made from pixels in memory (generated at run time).
    Sprite(std::string path, PixelBuffer pixels, bool missing);

    const std::string& Path() const { return path; }
    bool IsMissing() const { return missing; }
    int Width() const { return pixels.Width(); }
    int Height() const { return pixels.Height(); }
    const PixelBuffer& Pixels() const { return pixels; }
    // The texture for this renderer, made on first use.
    const Texture* TextureFor(Renderer& renderer) const;

private:
    std::string path;
    PixelBuffer pixels;
    bool missing;
    mutable std::shared_ptr<Texture> texture;
    mutable std::uint64_t textureRenderer = 0;
};

}  // namespace engine
