#pragma once
// Textures of drawn text lines for one renderer, so a label that does not change is drawn
// by the font once and then copied every frame. Lines are kept in the colour they are drawn
// in: copying a texture 1:1 without a colour modulation takes the software renderer's fast
// path, which a white line tinted every frame does not. An entry not asked for is dropped at
// EndFrame after as many frames as it was shown (at least 2, at most KEEP_UNUSED_FRAMES): a
// label that comes and goes is drawn by the font once, while the lines of a number that
// changes every frame (the race's timer) are let go at once instead of piling up.
// Owned by whoever draws text (the UI's draw pass); dies with it.

#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class TextCache {
public:
    static constexpr int KEEP_UNUSED_FRAMES = 120;
    static constexpr int KEEP_UNUSED_FRAMES_AT_LEAST = 2;

    // The line drawn in the colour's red, green and blue with the font's coverage as alpha
    // (the colour's own alpha is left to the draw), or null for an empty line or no font.
    std::shared_ptr<Texture> Line(Renderer& renderer, std::string_view utf8, int pixelSize, FontFace face, bool bold,
                                  const Color& color = Color::White());
    void EndFrame();
    std::size_t Size() const { return entries.size(); }

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t firstUsedFrame = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t frame = 0;
    std::uint64_t rendererId = 0;
};

}  // namespace engine
